#pragma once
// A small multicast event. Subscribing returns a token; dropping the token
// unsubscribes, so a handler can never outlive the object that registered it.
// Handlers may subscribe or unsubscribe (themselves or others) while the event runs.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Subscription {
public:
    // Takes entry `id` out of `owner`, which is alive while it is called.
    using CancelEntry = void (*)(void* owner, unsigned long long id);

    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // An event's own token: the owner held weakly and the entry's id, kept without an
    // allocation, as every view subscribes to its tile's events when it is made.
    Subscription(std::weak_ptr<void> owner, unsigned long long id, CancelEntry cancel)
        : owner_(std::move(owner)), id_(id), cancelEntry_(cancel) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { TakeFrom(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) std::exchange(cancel_, {})();
        if (cancelEntry_) {
            const CancelEntry cancel = std::exchange(cancelEntry_, nullptr);
            if (const auto owner = std::exchange(owner_, {}).lock()) cancel(owner.get(), id_);
        }
    }
    bool IsActive() const { return static_cast<bool>(cancel_) || cancelEntry_ != nullptr; }

private:
    void TakeFrom(Subscription& other) noexcept {
        cancel_ = std::exchange(other.cancel_, {});
        owner_ = std::exchange(other.owner_, {});
        id_ = other.id_;
        cancelEntry_ = std::exchange(other.cancelEntry_, nullptr);
    }

    std::function<void()> cancel_;
    std::weak_ptr<void> owner_;
    unsigned long long id_ = 0;
    CancelEntry cancelEntry_ = nullptr;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const auto id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(std::weak_ptr<void>(state_), id, &Event::CancelEntry);
    }

    // Calls every handler subscribed when the call starts and still subscribed when its turn comes.
    void Invoke(Args... args) const {
        const auto& entries = state_->entries;
        if (entries.empty()) return;
        if (entries.size() == 1) {
            // The usual case (one view on its tile, one listener on the log): a handler alone
            // is still subscribed when its turn comes, and holding it alone keeps it alive
            // through a call that unsubscribes it, without copying the list.
            const auto handler = entries.front().handler;
            (*handler)(args...);
            return;
        }
        const auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (IsSubscribed(entry.id)) (*entry.handler)(args...);
        }
    }

    std::size_t SubscriberCount() const { return state_->entries.size(); }
    void Clear() { state_->entries.clear(); }

private:
    struct Entry {
        unsigned long long id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        unsigned long long nextId = 0;
    };

    static void CancelEntry(void* state, unsigned long long id) {
        std::erase_if(static_cast<State*>(state)->entries, [id](const Entry& e) { return e.id == id; });
    }

    bool IsSubscribed(unsigned long long id) const {
        for (const auto& e : state_->entries)
            if (e.id == id) return true;
        return false;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine
