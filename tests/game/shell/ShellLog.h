#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/shell/Stage.h"
#include "game/shell/StageListener.h"

namespace ShellTest {

using CallLog = std::vector<std::string>;

// A listener that logs every call as "who:Call name code".
class LoggingListener : public GameTheater::StageListener {
public:
    LoggingListener(std::string who, CallLog& log) : who(std::move(who)), log(log) {}
    void OnActorAdded(std::string name) override { log.push_back(who + ":Added " + name); }
    void OnActorClosed(std::string name, int code) override {
        log.push_back(who + ":Closed " + name + " " + std::to_string(code));
        if (onClosed) onClosed(name, code);
    }
    void OnActorUncovered(std::string name, int code) override {
        log.push_back(who + ":Uncovered " + name + " " + std::to_string(code));
    }
    void OnActorCovered(std::string name) override { log.push_back(who + ":Covered " + name); }

    std::string who;
    CallLog& log;
    std::function<void(const std::string&, int)> onClosed;
};

// A screen that logs when it enters and leaves the widget tree.
class LoggingScreen : public Kivo::Widget {
public:
    LoggingScreen(std::string who, CallLog& log) : who(std::move(who)), log(log) {}
    void AddedToManager(Kivo::WidgetManager* m) override {
        Widget::AddedToManager(m);
        log.push_back(who + ":in");
    }
    void RemovedFromManager(Kivo::WidgetManager* m) override {
        Widget::RemovedFromManager(m);
        log.push_back(who + ":out");
    }
    std::string who;
    CallLog& log;
};

// The names of the screens now inside the stage, in z order.
inline std::string StageChildren(const GameTheater::Stage& stage) {
    std::string names;
    for (Kivo::Widget* child : stage.children) {
        auto* screen = dynamic_cast<LoggingScreen*>(child);
        names += (names.empty() ? "" : " ") + (screen ? screen->who : std::string("?"));
    }
    return names;
}

} // namespace ShellTest
