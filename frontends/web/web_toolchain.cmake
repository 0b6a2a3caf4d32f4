# What the web build (Emscripten's toolchain file, the `web` preset) needs before the libraries
# are added: the header-only libraries, the size-first code generation and the warnings libc++
# 14 gives for what we already handle.

# em++ must never see /usr/include (its own libc++ and libc would lose to the system's); it gets a
# folder of links to the header-only libraries it needs, and the same targets the desktop finds.
set(EDGEFALL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${EDGEFALL_WEB_INCLUDE})
foreach(lib glm stb)
  file(CREATE_LINK /usr/include/${lib} ${EDGEFALL_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${EDGEFALL_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)

# libc++ 14 keeps coroutines under experimental and says so on every use; the compatibility
# header picks that one on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The download is what a phone player waits for: the preset optimises for size (-Oz), and the
# whole program is optimised at link time across the libraries. Without exceptions: bad content
# comes back from the loaders as messages, and a programmer error logs and stops (as the standard
# library does on its own), so no unwinding code is downloaded.
add_compile_options(-flto -fno-exceptions)
add_link_options(-flto -fno-exceptions)

# No run-time type information: components name their own kinds (engine/component_kind.h), so the
# type names and the type_info runtime stay out of the download.
add_compile_options(-fno-rtti)

# Virtual functions that nothing calls leave the download too (the system clock's local time,
# which the page never asks for, kept the glue's time-zone code): the link sees the whole program,
# and its classes are the program's alone (hidden visibility; the page reaches the game only
# through the C functions it exports).
add_compile_options(-fvisibility=hidden -fwhole-program-vtables -fvirtual-function-elimination)
add_link_options(-fwhole-program-vtables -fvirtual-function-elimination)
