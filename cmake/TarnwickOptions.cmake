# Compiler flags shared by every Tarnwick target, applied through this
# interface library so that a parent project's flags are left alone.
add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>
  $<$<BOOL:${TARNWICK_WERROR}>:-Werror>)
target_compile_features(tarnwick_options INTERFACE cxx_std_17)

if(TARNWICK_SANITIZE)
  target_compile_options(tarnwick_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzz builds instrument the whole engine for coverage, not only the harnesses.
if(TARNWICK_BUILD_FUZZ)
  target_compile_options(tarnwick_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
