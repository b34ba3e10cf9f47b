# What ASYNCIFY leaves alone in the page. With exceptions on, every call through an
# invoke_ import and every allocation (through the new-handler) could reach a wait as
# far as its analysis knows, so it would instrument nearly all code: twice the
# download. Left alone here is what can never be on the stack while the program waits
# for the browser (in a wait, a sleep, or a file's sync into IndexedDB): the C++
# library's containers, strings, streams, locales and file system, the settings
# file's parser, the image decoder and the exception runtime. The C++ library's
# callable wrappers (std::function and the like) stay instrumented: a save, and so a
# sync, can run inside one.
set(library_parts
  _MetaBase __allocation_guard __do_message __double_or_nothing __fs __generic_error_category
  __get_up_to_n_digits __iostream_category __libcpp_asprintf_l __libcpp_locale_guard
  __libcpp_mb_cur_max_l __libcpp_mbrtowc_l __libcpp_mbtowc_l __libcpp_refstring __libcpp_snprintf_l
  __libcpp_sscanf_l __libcpp_wcrtomb_l __money_get __money_put __num_get __num_get_float __num_put
  __shared_ptr_emplace __shared_weak_count __split_buffer __system_error_category __throw_length_error
  __throw_out_of_range __throw_runtime_error __time_get_c_storage __tree __vector_base
  __vector_base_common allocator allocator_traits basic_filebuf basic_ifstream basic_ios
  basic_iostream basic_istream basic_ostream basic_ostringstream basic_streambuf basic_string
  basic_string_view basic_stringbuf basic_stringstream char_traits codecvt collate ctype
  default_delete deque error_category error_code ios_base istreambuf_iterator locale messages
  money_get money_put moneypunct num_get num_put numpunct operator ostreambuf_iterator shared_ptr
  stol system_error time_get time_put to_string unique_ptr vector)
# Names as the wasm's name section gives them (demangled); a template's name starts
# with its return type.
set(return_types "" "void " "bool " "int " "unsigned int " "long " "long long " "unsigned long " "char ")
set(left_alone "operator new*" "__cxx*" "__cxxabiv1::*" "stbi*" "std::logic_error*" "std::runtime_error*"
  "std::out_of_range*" "std::length_error*" "std::exception*" "std::bad*" "virtual thunk to std::*"
  "non-virtual thunk to std::*")
foreach(type IN LISTS return_types)
  list(APPEND left_alone "${type}toml::*")
  foreach(part IN LISTS library_parts)
    list(APPEND left_alone "${type}std::__2::${part}*")
  endforeach()
endforeach()
list(JOIN left_alone "\",\"" joined)
set(QUORVAX_ASYNCIFY_REMOVE ${CMAKE_CURRENT_BINARY_DIR}/asyncify_remove.json)
file(WRITE ${QUORVAX_ASYNCIFY_REMOVE}.new "[\"${joined}\"]\n")
file(COPY_FILE ${QUORVAX_ASYNCIFY_REMOVE}.new ${QUORVAX_ASYNCIFY_REMOVE} ONLY_IF_DIFFERENT)
