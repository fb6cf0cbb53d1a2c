/*
 * Keeps a process-wide list of labelled screenshot requests, each with the frame time at which it
 * falls due. Request and NoteSceneChange add to the list, and TakeDue hands out the labels whose
 * time has come and drops them. Nothing here draws or writes a picture.
 */
#include "Engine/App/Screenshots.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Pending {
    std::string label;
    double due = 0.0;
};

struct State {
    std::vector<Pending> pending;
    const Scene* lastScene = nullptr;
};

State& Requests() {
    static auto* state = new State();
    return *state;
}

} // namespace

void Screenshots::Request(std::string label, double settleSeconds) {
    Requests().pending.push_back({std::move(label), Time::TimeSinceStart() + std::max(0.0, settleSeconds)});
}

void Screenshots::NoteSceneChange() {
    const Scene* current = &SceneManager::Current();
    // Scenes are told apart by address. The remembered scene starts as null, so the first call
    // also makes a request.
    if (current != Requests().lastScene) {
        Requests().lastScene = current;
        Request(current->Name().empty() ? "scene" : current->Name());
    }
}

std::vector<std::string> Screenshots::TakeDue() {
    std::vector<Pending>& pending = Requests().pending;
    const double now = Time::TimeSinceStart();
    std::vector<std::string> due;
    // Requests still waiting move to the front and due ones to the back. The stable form keeps
    // both groups in the order they were requested.
    auto keep = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& p) { return p.due > now; });
    for (auto it = keep; it != pending.end(); ++it) {
        due.push_back(std::move(it->label));
    }
    pending.erase(keep, pending.end());
    return due;
}

bool Screenshots::HasPending() {
    return !Requests().pending.empty();
}

std::string Screenshots::FileLabel(const std::string& label) {
    std::string out;
    for (char c : label) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out.push_back(plain ? c : '_');
    }
    // Cut to 64 characters; an empty label becomes "screen".
    return out.empty() ? "screen" : out.substr(0, 64);
}

void Screenshots::ResetForTest() {
    Requests() = State{};
}

} // namespace engine
