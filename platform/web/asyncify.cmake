# What ASYNCIFY leaves alone in the page. With exceptions on, every call through an
# invoke_ import and every allocation (through the new-handler) could reach a wait as
# far as its analysis knows, so it would instrument nearly all code: twice the
# download. Left alone here is what can never be on the stack while the program waits
# for the browser (in a wait, a sleep, or a file's sync into IndexedDB): the C++
# library's containers, strings, streams, locales and file system, the C library's
# stdio, the settings file's parser, the image decoder, the exception runtime, and the
# drawing that runs between two waits. The C++ library's callable wrappers
# (std::function and the like) stay instrumented: a save, and so a sync, can run
# inside one. Names are as the wasm's name section gives them (demangled; a template's
# name starts with its return type); each pattern matches some function of this
# toolchain's build, which warns of any that does not.
set(library_parts
  _MetaBase __allocation_guard __do_message __fs __generic_error_category __iostream_category
  __libcpp_asprintf_l __libcpp_locale_guard __libcpp_mb_cur_max_l __libcpp_mbrtowc_l __libcpp_mbtowc_l
  __libcpp_refstring __libcpp_snprintf_l __libcpp_sscanf_l __libcpp_wcrtomb_l __money_get __money_put
  __num_get __num_put __shared_ptr_emplace __shared_weak_count __split_buffer __system_error_category
  __throw_length_error __throw_out_of_range __throw_runtime_error __time_get_c_storage __tree
  __vector_base allocator basic_filebuf basic_ifstream basic_ios basic_istream basic_ostream
  basic_ostringstream basic_streambuf basic_string char_traits codecvt collate ctype deque
  error_category error_code ios_base istreambuf_iterator locale messages money_get money_put
  moneypunct num_get num_put numpunct ostreambuf_iterator shared_ptr stol system_error time_get
  time_put to_string unique_ptr vector)
list(TRANSFORM library_parts REPLACE "(.+)" "std::__2::\\1*")
set(left_alone ${library_parts}
  "void std::__2::__double_or_nothing*" "void std::__2::__fs*" "void std::__2::__tree*"
  "void std::__2::locale*" "void std::__2::vector*" "bool std::__2::operator*"
  "int std::__2::__get_up_to_n_digits*" "unsigned int std::__2::__num_get*" "long std::__2::__num_get*"
  "long long std::__2::__num_get*"
  "std::logic_error*" "std::runtime_error*" "std::out_of_range*" "std::length_error*" "std::exception*"
  "std::bad*" "virtual thunk to std::*" "non-virtual thunk to std::*" "operator new*" "__cxx*" "__cxa_*"
  __dynamic_cast
  "toml::*" "void toml::*" "long long toml::*"
  fflush fclose fread fwrite fopen __fwritex __toread __towrite __uflow "__fseeko*" "__ftello*"
  __vfprintf_internal printf_core pop_arg vsnprintf snprintf sn_write __funcs_on_exit close_file
  "stbi*" "platform::decode_bmp_pixels*" "platform::fill_rect*" "platform::draw_line*"
  "platform::tinted_blit*" "platform::keyed_blit*" "platform::process_runs*" "game::random_below*")
list(JOIN left_alone "\",\"" joined)
set(QUORVAX_ASYNCIFY_REMOVE ${CMAKE_CURRENT_BINARY_DIR}/asyncify_remove.json)
file(WRITE ${QUORVAX_ASYNCIFY_REMOVE}.new "[\"${joined}\"]\n")
file(COPY_FILE ${QUORVAX_ASYNCIFY_REMOVE}.new ${QUORVAX_ASYNCIFY_REMOVE} ONLY_IF_DIFFERENT)
