# Compiler flags of Tarnwick's own targets, each of which links this interface
# library PRIVATE, so that a parent project's files never get them. Only the
# sanitizers' link flags reach a project that links the engine (a static
# library's private links are kept for its link step), because an instrumented
# library cannot link without their runtime.
add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>
  $<$<BOOL:${TARNWICK_WERROR}>:-Werror>)

if(TARNWICK_SANITIZE)
  target_compile_options(tarnwick_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzz builds instrument the whole engine for coverage, not only the harnesses.
if(TARNWICK_BUILD_FUZZ)
  target_compile_options(tarnwick_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
