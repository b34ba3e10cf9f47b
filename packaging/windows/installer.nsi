; The Windows installer, quorvax-setup.exe: a per-user install (no administrator) into
; %LOCALAPPDATA%\Programs\Quorvax with a Start-menu shortcut and an uninstaller listed
; in Add/Remove Programs. makensis gets the version, the folder of files to install
; and the output file:
;   makensis -DVERSION=1.0.0 -DFILES=zip/quorvax -DICON=icons/quorvax.ico
;            -DOUTFILE=quorvax-setup.exe installer.nsi
; Both /S (silent) for the installer and the uninstaller.
; A 64-bit installer for the 64-bit game (and one Wine without its 32-bit part runs).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvax"

Name "Quorvax ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvax"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quorvax"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Quorvax installer"
VIAddVersionKey "CompanyName" "the Quorvax authors"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Quorvax authors, MIT licence"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvax.exe"
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Quorvax"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${FILES}\quorvax.exe"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  SetOutPath "$INSTDIR\image"
  File "${FILES}\image\*.bmp"
  SetOutPath "$INSTDIR\audio"
  File "${FILES}\audio\*.wav"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in the player's own folder: started in the install
  ; folder, the game would take it for a portable copy and keep the high scores there,
  ; where an uninstall or an update would remove them.
  SetOutPath "$PROFILE"
  CreateShortCut "$SMPROGRAMS\Quorvax.lnk" "$INSTDIR\quorvax.exe" "" "$INSTDIR\quorvax.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorvax"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "the Quorvax authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorvax.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put there and nothing else: the folder itself goes only
; when it is empty, and the player's scores, settings and replays (in the player's own
; folders) stay.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Quorvax.lnk"
  Delete "$INSTDIR\quorvax.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\image\*.bmp"
  RMDir "$INSTDIR\image"
  Delete "$INSTDIR\audio\*.wav"
  RMDir "$INSTDIR\audio"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
