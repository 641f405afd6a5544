// A small command-line parser: options are declared with their help text,
// then parsed; anything unknown or malformed is an error the caller turns
// into usage and exit status 2.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    // `valueName` empty: a flag. Otherwise the option takes one value.
    void Add(std::string name, std::string valueName, std::string help);

    // False with `error()` set on an unknown option or a missing value.
    bool Parse(int argc, const char* const* argv);
    const std::string& error() const { return error_; }
    std::string Usage(const std::string& program) const;

    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // A number option; a malformed number is reported through `error()`.
    std::optional<double> Number(const std::string& name);
    std::optional<long long> Integer(const std::string& name);

private:
    struct Option {
        std::string name, valueName, help;
    };
    const Option* Find(const std::string& name) const;

    std::vector<Option> options_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace engine
