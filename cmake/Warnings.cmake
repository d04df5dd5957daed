# Compiler options every target of the project shares.
add_library(torchward_options INTERFACE)
target_compile_options(torchward_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference)
if(TORCHWARD_WERROR)
  target_compile_options(torchward_options INTERFACE -Werror)
endif()
if(TORCHWARD_SANITIZE)
  target_compile_options(torchward_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(torchward_options INTERFACE -fsanitize=address,undefined)
endif()
