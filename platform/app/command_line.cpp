/*
 * Turns the argument list into a map from option name to text, guided by the declared options. Add
 * has to be called before Parse, which stops at the first argument it cannot accept. Numbers are
 * converted only when asked for, so a malformed one shows in error() after that call, not after
 * Parse.
 */
#include "platform/app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

void CommandLine::Add(std::string name, std::string valueName, std::string help) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help)});
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const auto& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits: "--out=a=b" gives "--out" and "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* o = Find(arg);
        if (!o) {
            error_ = "unknown option: " + arg;
            return false;
        }
        if (o->valueName.empty()) {
            if (inlineValue) {
                error_ = arg + " takes no value";
                return false;
            }
            values_[arg] = "";
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error_ = arg + " needs a value (" + o->valueName + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, so a value such as -5 gets
            // through.
            value = argv[++i];
        }
        // When an option is repeated, the last value wins.
        values_[arg] = value;
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> CommandLine::Number(const std::string& name) {
    auto v = Value(name);
    // An absent option leaves error_ untouched, unlike a malformed number, though both return
    // nothing.
    if (!v) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // An empty text needs its own test, since strtod stops at its end as if all had been read.
    // "12x" stops at the x, and isfinite refuses the "inf" and "nan" that strtod accepts.
    if (v->empty() || *end != '\0' || errno != 0 || !std::isfinite(d)) {
        error_ = name + " needs a number, not '" + *v + "'";
        return std::nullopt;
    }
    return d;
}

std::optional<long long> CommandLine::Integer(const std::string& name) {
    auto v = Value(name);
    if (!v) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed: "010" is ten, and "0x10" is refused at the x.
    long long n = std::strtoll(v->c_str(), &end, 10);
    if (v->empty() || *end != '\0' || errno != 0) {
        error_ = name + " needs a whole number, not '" + *v + "'";
        return std::nullopt;
    }
    return n;
}

std::string CommandLine::Usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n\noptions:\n";
    for (const auto& o : options_) {
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // The help starts at column 30; a longer left part pushes it to the next line, indented as
        // far.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "\n" + std::string(30, ' ');
        out += left + o.help + "\n";
    }
    return out;
}

}  // namespace engine
