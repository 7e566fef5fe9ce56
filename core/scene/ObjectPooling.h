#pragma once
// A stack of reusable plain objects. Nothing in the game uses it yet.
#include <memory>
#include <vector>

template <class T>
class ObjectPooling {
  public:
    // The last stored object, or none when the stack is empty.
    std::unique_ptr<T> New() {
        if (stack_.empty()) return nullptr;
        std::unique_ptr<T> top = std::move(stack_.back());
        stack_.pop_back();
        return top;
    }
    void Store(std::unique_ptr<T> obj) {
        if (obj) stack_.push_back(std::move(obj));
    }
    int Count() const { return static_cast<int>(stack_.size()); }
    void RemovePool() { stack_.clear(); }
    // Whether the stack holds anything.
    bool IsStackPoolNull() const { return !stack_.empty(); }

  private:
    std::vector<std::unique_ptr<T>> stack_;
};
