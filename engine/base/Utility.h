#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace SolitaireEngine {

// Receives the named fields of an object, in declaration order.
class FieldVisitor {
public:
    virtual void Flag(std::string_view name, bool& field) = 0;
    virtual void Integer(std::string_view name, int32_t& field) = 0;

protected:
    ~FieldVisitor() = default;
};

class Utility {
public:
    using LogSink = std::function<void(std::string_view entry)>;

    static float Lerp(float from, float to, float percent) { return from + (to - from) * percent; }
    // The difference wraps in 32 bits; a result outside the 32-bit range saturates.
    static int32_t Lerp(int32_t from, int32_t to, float percent);

    // One entry per call. Entries go to standard output until a program chooses its own sink;
    // an empty sink switches the log off.
    static void Log(std::string_view entry);
    // Installs `sink` and returns the sink it replaces, so that a caller can put it back.
    static LogSink SetLogSink(LogSink sink);
    // The default sink: each entry as one line on standard output.
    static void StandardOutput(std::string_view entry);
    // Lets callers skip building an entry nobody will read.
    static bool LogEnabled();

    // Sets the named fields of `obj` that `rules` mentions; an absent text sets nothing.
    template <class T> static void ReflectObject(T& obj, const std::optional<std::string>& rules) {
        if (!rules) return;
        Reflector r{*rules};
        obj.VisitNamedFields(r);
    }

    // Logs the set flags and the integers other than -1 of `obj` as one entry.
    template <class T> static void PrintObject(T& obj) {
        Printer p;
        obj.VisitNamedFields(p);
        Log(p.text);
    }

    // Reads an integer setting "name:value" from a rule text; nullopt when the text holds none.
    static std::optional<int32_t> ReadNamedInteger(std::string_view rules, std::string_view name);
    // Whole-word decimal integer with an optional sign, as definitions write them.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // Decimal number with an optional sign and an optional fraction after a point ("2", "-1.5",
    // ".5"); no exponent, no "inf" or "nan".
    static std::optional<float> ParseFloat(std::string_view text);
    // The shortest text that reads back as the same float, without a decimal point for whole
    // numbers.
    static std::string FormatFloat(float value);

private:
    struct Reflector final : FieldVisitor {
        std::string_view rules;
        explicit Reflector(std::string_view r) : rules(r) {}
        void Flag(std::string_view name, bool& field) override;
        void Integer(std::string_view name, int32_t& field) override;
    };
    struct Printer final : FieldVisitor {
        std::string text;
        void Flag(std::string_view name, bool& field) override;
        void Integer(std::string_view name, int32_t& field) override;
    };
};

} // namespace SolitaireEngine
