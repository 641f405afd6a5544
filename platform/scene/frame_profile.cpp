/*
 * Holds the installed profile as a plain pointer it does not own, and sums the gathered times by
 * readable class name.
 */
#include "platform/scene/frame_profile.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
FrameProfile* gProfile = nullptr;

std::string Demangled(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}
}  // namespace

FrameProfile* FrameProfile::Current() { return gProfile; }
void FrameProfile::Install(FrameProfile* profile) { gProfile = profile; }

std::map<std::string, int64_t> FrameProfile::ByClass() const {
    std::map<std::string, int64_t> out;
    for (const auto& [kind, ns] : spent_) out[Demangled(kind.name())] += ns;
    return out;
}

}  // namespace engine
