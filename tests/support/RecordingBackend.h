#pragma once

#include "platform/Core/NativeBackend.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bb::test {

// A native layer for tests: records every class it is asked to open and
// every call, refuses the classes named in `missing`, and answers what the
// test put in its answer tables (keyed by method name), else the fallback.
class RecordingBackend : public NativeBackend {
public:
    struct Call {
        std::string cls;
        std::string method;
        // The result kind: 'V' void, 'S' text, 'I' int, 'J' long, 'Z' flag, 'B' bytes.
        char result;
        std::vector<NativeArg> args;

        // The text of argument i ("<null>" for null, "<int>" for a number).
        std::string Text(std::size_t i) const {
            if (const auto* text = std::get_if<NullableString>(&args.at(i))) {
                return text->value_or("<null>");
            }
            return std::holds_alternative<int32_t>(args.at(i)) ? std::to_string(std::get<int32_t>(args.at(i)))
                                                               : "<bytes>";
        }
    };

    std::unique_ptr<Class> OpenClass(const std::string& name) override {
        opened.push_back(name);
        if (missing.count(name) != 0) {
            return nullptr;
        }
        return std::make_unique<Class>(name);
    }
    void CallVoid(const Class& cls, std::string_view method, std::span<const NativeArg> args) override {
        Record('V', cls, method, args);
    }
    NullableString CallString(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                              const NullableString& fallback) override {
        Record('S', cls, method, args);
        const auto it = strings.find(std::string(method));
        return it != strings.end() ? it->second : fallback;
    }
    int32_t CallInt(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                    int32_t fallback) override {
        Record('I', cls, method, args);
        const auto it = ints.find(std::string(method));
        return it != ints.end() ? it->second : fallback;
    }
    int64_t CallLong(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                     int64_t fallback) override {
        Record('J', cls, method, args);
        const auto it = longs.find(std::string(method));
        return it != longs.end() ? it->second : fallback;
    }
    bool CallBool(const Class& cls, std::string_view method, std::span<const NativeArg> args, bool fallback) override {
        Record('Z', cls, method, args);
        const auto it = bools.find(std::string(method));
        return it != bools.end() ? it->second : fallback;
    }
    std::optional<NativeBytes> CallBytes(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                                         const std::optional<NativeBytes>& fallback) override {
        Record('B', cls, method, args);
        // Echoes its argument, like a native identity transform.
        if (echoBytes && !args.empty() && std::holds_alternative<NativeBytes>(args[0])) {
            return std::get<NativeBytes>(args[0]);
        }
        return fallback;
    }

    // The calls of one method, in order.
    std::vector<Call> CallsOf(const std::string& method) const {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::set<std::string> missing;
    std::vector<std::string> opened;
    std::vector<Call> calls;
    std::map<std::string, NullableString> strings;
    std::map<std::string, int32_t> ints;
    std::map<std::string, int64_t> longs;
    std::map<std::string, bool> bools;
    bool echoBytes = false;

private:
    void Record(char result, const Class& cls, std::string_view method, std::span<const NativeArg> args) {
        calls.push_back({cls.Name(), std::string(method), result, std::vector<NativeArg>(args.begin(), args.end())});
    }
};

} // namespace bb::test
