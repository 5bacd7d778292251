// Preloaded into the program so that malloc fails for blocks of the one size given in
// TABULKA_MALLOC_FAILS; every other request goes to the C library as usual.

#include <cstddef>
#include <cstdlib>

// The C library's own allocator, under the name it exports for wrappers like this one.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size)
{
    const char* failing = std::getenv("TABULKA_MALLOC_FAILS");
    if (failing != nullptr && std::strtoul(failing, nullptr, 10) == size)
        return nullptr;
    return __libc_malloc(size);
}
