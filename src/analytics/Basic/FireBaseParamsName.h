#pragma once

namespace bb {

// The members of an analytics event's parameter object.
struct FireBaseParamsName {
    static constexpr const char* PARAMS_INFO = "info";
    static constexpr const char* LOCAL_TIME = "local_time";
    static constexpr const char* APP_RUNTIME = "app_runtime";
    static constexpr const char* PARAMS_EXT = "ext";
};

} // namespace bb
