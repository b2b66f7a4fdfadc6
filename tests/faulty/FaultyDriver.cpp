// Drivers that misbehave, each one way, named by the FAULT_ definition it is
// built with: GetNumCards that crashes, aborts, exits, spins, sleeps 20
// seconds or throws; GetNumCards that is data, not code; a constructor that
// crashes, closes every descriptor or writes nonsense into every descriptor
// past the standard three. Without a FAULT_ it behaves, and
// answers 3. Each lacks the other exports, which the tests do not need.

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>

extern "C" {

#if defined(FAULT_IsData)
__attribute__((visibility("default"))) int GetNumCards = 3;
#else
int GetNumCards()
{
#if defined(FAULT_Crashes)
    volatile int* volatile nowhere = nullptr;
    return *nowhere;
#elif defined(FAULT_Aborts)
    std::abort();
#elif defined(FAULT_Exits)
    std::exit(3);
#elif defined(FAULT_Spins)
    for (volatile bool spinning = true; spinning;) {
    }
    return 3;
#elif defined(FAULT_Sleeps)
    std::this_thread::sleep_for(std::chrono::seconds(20));
    return 3;
#elif defined(FAULT_Throws)
    throw std::runtime_error("no bus");
#else
    return 3;
#endif
}
#endif

} // extern "C"

#if defined(FAULT_ConstructorCrashes)
__attribute__((constructor)) static void Crash()
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}
#elif defined(FAULT_Garbles)
__attribute__((constructor)) static void WriteNonsense()
{
    for (int descriptor = 3; descriptor < 64; ++descriptor)
        (void)!write(descriptor, "nonsense\n", 9);
}
#elif defined(FAULT_ConstructorClosesDescriptors)
__attribute__((constructor)) static void CloseEveryDescriptor()
{
    for (int descriptor = 0; descriptor < 1024; ++descriptor)
        close(descriptor);
}
#endif
