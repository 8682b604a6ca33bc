// Host: the bridge to the host app's static methods (advertising, exit dialogue). Each call is
// looked up by class path, name and signature; a method the host lacks answers NotFound.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

struct HostAnswer {
    enum class Kind { NotFound, Done, Bool };
    Kind kind = Kind::NotFound;
    bool value = false;

    static HostAnswer notFound() { return {}; }
    static HostAnswer done() { return {Kind::Done, false}; }
    static HostAnswer boolean(bool v) { return {Kind::Bool, v}; }
    bool found() const { return kind != Kind::NotFound; }
};

class Host {
  public:
    virtual ~Host() = default;
    virtual HostAnswer callStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) = 0;
    // A new run of the game begins (as in a new process): the host forgets what the last one
    // asked of it.
    virtual void newRun() {}
};

// A host whose answers a test sets; records every call. Methods without an answer: NotFound.
class NullHost : public Host {
  public:
    struct Call {
        std::string classPath, method, signature;
    };
    HostAnswer callStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature) override;
    void newRun() override { calls_.clear(); } // the answers stay
    void setAnswer(const std::string& method, HostAnswer answer) { answers_[method] = answer; }
    void clearAnswers() { answers_.clear(); }
    const std::vector<Call>& calls() const { return calls_; }
    size_t callCount(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

  private:
    std::map<std::string, HostAnswer> answers_;
    std::vector<Call> calls_;
};

} // namespace engine
