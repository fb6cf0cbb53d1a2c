/*
 * Calls static Java methods through JNI and gives the caller's fallback whenever a call cannot be
 * completed. OpenClass must come first: it looks up the class and wraps a global reference, which
 * the typed Call methods then hand to Invoke. Invoke derives the method signature from the
 * arguments, converts them, makes the call and converts the answer, all within one local reference
 * frame. Java exceptions are cleared and logged there, so none stays pending for the next JNI
 * call.
 */
#include "platform/Core/JniBackend.h"

#include "Core/Share/Log/Logger.h"
#include "platform/Core/Utf16.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bb {
namespace {

// Room for the arguments, the result and an exception's description.
constexpr jint kLocalFrameCapacity = 16;

// Gives nullptr for a thread that is not attached to the VM, and does not attach it;
// JniBackend::Env does that.
JNIEnv* CurrentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    return vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
}

// Owns a global reference to a Java class for as long as the object lives. It keeps the VM and not
// a JNIEnv, because an env belongs to one thread and the destructor may run on another.
class JniClass final : public NativeBackend::Class {
public:
    // Takes over ref, which must be a global reference, since the destructor deletes it as one.
    JniClass(std::string name, JavaVM* vm, jclass ref) : Class(std::move(name)), vm_(vm), ref_(ref) {}
    ~JniClass() override {
        // Only from a thread the VM knows; otherwise the reference is left
        // for the VM's own end.
        if (JNIEnv* env = CurrentEnv(vm_)) {
            env->DeleteGlobalRef(ref_);
        }
    }
    jclass Ref() const { return ref_; }

private:
    JavaVM* vm_;
    jclass ref_;
};

// Copies the UTF-16 units and converts them here, because JNI's own UTF functions use a modified
// UTF-8 that writes characters beyond U+FFFF differently. The length counts units, so such a
// character counts as 2. A null stays apart from an empty string.
NullableString StringFromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

std::optional<NativeBytes> BytesFromJava(JNIEnv* env, jbyteArray array) {
    if (array == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetArrayLength(array);
    NativeBytes bytes(static_cast<std::size_t>(length));
    // The region call copies into our buffer, so there are no array elements to release
    // afterwards. A null array has already returned nullopt, while an empty one gives an empty
    // value.
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// Takes the pending exception off the thread and describes it.
std::string ClearException(JNIEnv* env) {
    // The order matters: the reference has to be fetched before the clear, and the clear has to
    // precede the calls below, as most JNI functions must not be called with an exception pending.
    const jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (thrown == nullptr) {
        return "a failure without an exception";
    }
    std::string text = "an exception that cannot be described";
    const jclass type = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        const auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString is Java code and may throw as well. In that case the general wording above
        // stays, and the description is not touched.
        if (!env->ExceptionCheck()) {
            text = StringFromJava(env, description).value_or("null");
        }
        if (description != nullptr) {
            env->DeleteLocalRef(description);
        }
    }
    // Clears a second exception, left by toString or by a failed method lookup, so that the thread
    // leaves here with none pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

void ReportException(JNIEnv* env, const NativeBackend::Class& cls, std::string_view method) {
    const std::string text = ClearException(env);
    Logger::LogError("native call " + cls.Name() + "." + std::string(method) + " failed: " + text);
}

// Builds the JNI descriptor by which the method is found: a text and an int with result 'V' give
// "(Ljava/lang/String;I)V". The result codes 'S' and 'B' mean String and byte[] here, not JNI's
// short and byte; other codes are copied as they are. The argument types must match the Java
// declaration exactly, or the lookup fails.
std::string Signature(std::span<const NativeArg> args, char result) {
    std::string signature = "(";
    for (const NativeArg& arg : args) {
        if (std::holds_alternative<NullableString>(arg)) {
            signature += "Ljava/lang/String;";
        } else if (std::holds_alternative<int32_t>(arg)) {
            signature += "I";
        } else {
            signature += "[B";
        }
    }
    signature += ")";
    switch (result) {
    case 'S':
        signature += "Ljava/lang/String;";
        break;
    case 'B':
        signature += "[B";
        break;
    default:
        signature += result;
        break;
    }
    return signature;
}

// Java copies of the arguments, made in the current local frame. False when
// one could not be made (its exception is left pending).
bool ArgsToJava(JNIEnv* env, std::span<const NativeArg> args, std::vector<jvalue>& values) {
    values.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<NullableString>(&args[i])) {
            // A missing text is passed as a Java null, which is not a failure, so the loop goes
            // on.
            if (!text->has_value()) {
                values[i].l = nullptr;
                continue;
            }
            const std::u16string units = Utf8ToUtf16(**text);
            // NewString copies the units, so the local buffer may go at the end of this block. The
            // length is given explicitly, and zeros inside the text are kept.
            values[i].l =
                env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
            if (values[i].l == nullptr) {
                return false;
            }
        } else if (const auto* number = std::get_if<int32_t>(&args[i])) {
            values[i].i = *number;
        } else {
            const auto& bytes = std::get<NativeBytes>(args[i]);
            const jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
            if (array == nullptr) {
                return false;
            }
            env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                    reinterpret_cast<const jbyte*>(bytes.data()));
            if (env->ExceptionCheck()) {
                return false;
            }
            values[i].l = array;
        }
    }
    return true;
}

// Picks the JNI call by the same result code that Signature used; the two must agree, or the wrong
// kind of value is read. The default covers 'S' and 'B', both object references. The value means
// nothing until the caller has checked for an exception.
jvalue CallStatic(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args, char result) {
    jvalue value{};
    switch (result) {
    case 'V':
        env->CallStaticVoidMethodA(cls, id, args);
        break;
    case 'I':
        value.i = env->CallStaticIntMethodA(cls, id, args);
        break;
    case 'J':
        value.j = env->CallStaticLongMethodA(cls, id, args);
        break;
    case 'Z':
        value.z = env->CallStaticBooleanMethodA(cls, id, args);
        break;
    default:
        value.l = env->CallStaticObjectMethodA(cls, id, args);
        break;
    }
    return value;
}

} // namespace

JniBackend::JniBackend(JavaVM* vm) : vm_(vm) {}

JNIEnv* JniBackend::Env() const {
    if (JNIEnv* env = CurrentEnv(vm_)) {
        return env;
    }
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    // The Android headers declare this parameter as JNIEnv**, those of a desktop JDK as void**,
    // hence the two forms of one call.
    const jint attached = vm_->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        Logger::LogError("native layer: this thread cannot be attached to the Java VM");
        return nullptr;
    }
    return env;
}

std::unique_ptr<NativeBackend::Class> JniBackend::OpenClass(const std::string& name) {
    JNIEnv* env = Env();
    if (env == nullptr) {
        return nullptr;
    }
    std::string path = name;
    // FindClass wants slashes: "com.example.Foo" is looked up as "com/example/Foo". The dotted
    // name is kept for the JniClass and so for the log.
    std::replace(path.begin(), path.end(), '.', '/');
    const jclass local = env->FindClass(path.c_str());
    if (local == nullptr) {
        // The caller reports the missing class in its own words.
        ClearException(env);
        return nullptr;
    }
    // A local reference is valid only on this thread and until the native call returns, so a class
    // kept for later calls needs a global one. The local one is dropped at once, whether or not
    // this succeeded.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) {
        ClearException(env);
        return nullptr;
    }
    return std::make_unique<JniClass>(name, vm_, global);
}

// The shared path of all typed calls. The result code selects the signature and the JNI call, and
// convert turns the raw value into T; it must suit that code, since it reads one field of the
// jvalue union.
template <class T, class Convert>
T JniBackend::Invoke(const Class& cls, std::string_view method, std::span<const NativeArg> args, char result,
                     T fallback, Convert convert) {
    LogCall(cls, method);
    JNIEnv* env = Env();
    if (env == nullptr) {
        return fallback;
    }
    // A failed push has made no frame, so this path returns without a pop. Once it succeeds, each
    // way through the code below has to reach PopLocalFrame.
    if (env->PushLocalFrame(kLocalFrameCapacity) != 0) {
        ReportException(env, cls, method);
        return fallback;
    }
    // Stays empty until a call has fully succeeded. This keeps failure apart from a Java null: for
    // a text, a null answer is stored as an engaged optional holding nullopt, and is returned
    // instead of the fallback.
    std::optional<T> answer;
    const std::string name(method);
    const std::string signature = Signature(args, result);
    // The cast is unchecked, so cls must come from this backend's OpenClass.
    const jclass ref = static_cast<const JniClass&>(cls).Ref();
    const jmethodID id = env->GetStaticMethodID(ref, name.c_str(), signature.c_str());
    std::vector<jvalue> values;
    // The arguments are made only if the method was found; otherwise they would be created with
    // the lookup's exception still pending. Either failure leaves an exception that
    // ReportException takes off.
    if (id == nullptr || !ArgsToJava(env, args, values)) {
        ReportException(env, cls, method);
    } else {
        const jvalue raw = CallStatic(env, ref, id, values.data(), result);
        if (env->ExceptionCheck()) {
            ReportException(env, cls, method);
        } else {
            // Has to happen before the frame is popped, since raw may be a local reference that
            // the pop makes invalid. The conversion itself can raise an exception, hence the
            // second check.
            T converted = convert(env, raw);
            if (env->ExceptionCheck()) {
                ReportException(env, cls, method);
            } else {
                answer.emplace(std::move(converted));
            }
        }
    }
    // Frees the local references to arguments and result together, so repeated calls from a
    // long-running native thread do not pile them up.
    env->PopLocalFrame(nullptr);
    return answer.has_value() ? std::move(*answer) : std::move(fallback);
}

void JniBackend::CallVoid(const Class& cls, std::string_view method, std::span<const NativeArg> args) {
    // Invoke needs some value type, so a void call uses an int 0 that is thrown away.
    Invoke(cls, method, args, 'V', 0, [](JNIEnv*, jvalue) { return 0; });
}

NullableString JniBackend::CallString(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                                      const NullableString& fallback) {
    return Invoke(cls, method, args, 'S', fallback,
                  [](JNIEnv* env, jvalue raw) { return StringFromJava(env, static_cast<jstring>(raw.l)); });
}

int32_t JniBackend::CallInt(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                            int32_t fallback) {
    return Invoke(cls, method, args, 'I', fallback, [](JNIEnv*, jvalue raw) { return static_cast<int32_t>(raw.i); });
}

int64_t JniBackend::CallLong(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                             int64_t fallback) {
    return Invoke(cls, method, args, 'J', fallback, [](JNIEnv*, jvalue raw) { return static_cast<int64_t>(raw.j); });
}

bool JniBackend::CallBool(const Class& cls, std::string_view method, std::span<const NativeArg> args, bool fallback) {
    // Compared with JNI_TRUE because a jboolean is an 8-bit number, not a C++ bool.
    return Invoke(cls, method, args, 'Z', fallback, [](JNIEnv*, jvalue raw) { return raw.z == JNI_TRUE; });
}

std::optional<NativeBytes> JniBackend::CallBytes(const Class& cls, std::string_view method,
                                                 std::span<const NativeArg> args,
                                                 const std::optional<NativeBytes>& fallback) {
    return Invoke(cls, method, args, 'B', fallback,
                  [](JNIEnv* env, jvalue raw) { return BytesFromJava(env, static_cast<jbyteArray>(raw.l)); });
}

} // namespace bb
