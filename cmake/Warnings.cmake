# Compiler options every target of the project shares.
add_library(torchward_options INTERFACE)
target_compile_options(torchward_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual)
# GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 and above
# (its bug 105329); the warning says nothing true about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(torchward_options INTERFACE -Wno-restrict)
endif()
if(TORCHWARD_WERROR)
  target_compile_options(torchward_options INTERFACE -Werror)
endif()
if(TORCHWARD_SANITIZE)
  target_compile_options(torchward_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(torchward_options INTERFACE -fsanitize=address,undefined)
endif()
