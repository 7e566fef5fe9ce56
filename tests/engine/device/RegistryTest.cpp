/*
 * Checks how the registry finds the service for an interface: an implementation that was set comes
 * first, then a registered factory, then the interface's own CreateDefault, and with none of these
 * Get throws. Two small interfaces stand for the two kinds, one without a default and one with it.
 * Counters captured by the factories and the destructor show when services are made and destroyed.
 * The registry is shared by the whole process, so the fixture clears it after each test.
 */
#include "engine/device/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::device {
namespace {

// A service with no desktop default of its own.
class IGreeter {
  public:
    virtual ~IGreeter() = default;
    virtual std::string Hello() = 0;
};

class Greeter : public IGreeter {
  public:
    // The counter is optional and not owned; it must outlive the greeter, whose destructor writes
    // to it.
    Greeter(std::string word, int* destroyed = nullptr) : word_(std::move(word)), destroyed_(destroyed) {}
    ~Greeter() override {
        if (destroyed_) ++*destroyed_;
    }
    std::string Hello() override { return word_; }

  private:
    std::string word_;
    int* destroyed_;
};

// A service that names its own default, as the device services do.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual int Now() = 0;
    static std::unique_ptr<IClock> CreateDefault();
};
class FixedClock : public IClock {
  public:
    explicit FixedClock(int now) : now_(now) {}
    int Now() override { return now_; }

  private:
    int now_;
};
std::unique_ptr<IClock> IClock::CreateDefault() {
    return std::make_unique<FixedClock>(1);
}

class RegistryTest : public ::testing::Test {
  protected:
    // Clear drops the factories along with the services. Some factories here capture a test's
    // local variables by reference, so they must not survive the test.
    void TearDown() override { Registry::Clear(); }
};

TEST_F(RegistryTest, SetImplementationWinsOverTheDefaultAndReplacesThePreviousOne) {
    int made = 0;
    Registry::SetDefaultFactory<IGreeter>([&] {
        ++made;
        return std::make_unique<Greeter>("desktop");
    });
    int destroyed = 0;
    Registry::Set<IGreeter>(std::make_unique<Greeter>("first", &destroyed));
    EXPECT_EQ(Registry::Get<IGreeter>().Hello(), "first");
    Registry::Set<IGreeter>(std::make_unique<Greeter>("second"));
    // The replaced service is destroyed inside Set, so references to it end there.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Registry::Get<IGreeter>().Hello(), "second");
    // With an implementation set, the factory is never run.
    EXPECT_EQ(made, 0);
}

TEST_F(RegistryTest, DefaultFactoryMakesOneServiceUntilReset) {
    int made = 0;
    Registry::SetDefaultFactory<IGreeter>([&] {
        ++made;
        return std::make_unique<Greeter>("desktop " + std::to_string(made));
    });
    // Find only looks: it answers null and leaves the factory unused, whereas the Get below makes
    // the service.
    EXPECT_EQ(Registry::Find<IGreeter>(), nullptr);
    IGreeter& first = Registry::Get<IGreeter>();
    EXPECT_EQ(&Registry::Get<IGreeter>(), &first);
    EXPECT_EQ(Registry::Find<IGreeter>(), &first);
    EXPECT_EQ(first.Hello(), "desktop 1");
    EXPECT_EQ(made, 1);

    // Reset drops the service but keeps its factory, so the next Get runs it again and the name
    // counts up to "desktop 2".
    Registry::Reset();
    EXPECT_EQ(Registry::Find<IGreeter>(), nullptr);
    EXPECT_EQ(Registry::Get<IGreeter>().Hello(), "desktop 2");

    // Setting null takes the service out; the default comes back.
    Registry::Set<IGreeter>(nullptr);
    EXPECT_EQ(Registry::Get<IGreeter>().Hello(), "desktop 3");
}

TEST_F(RegistryTest, ServiceWithNothingToProvideItIsAFault) {
    EXPECT_THROW(Registry::Get<IGreeter>(), std::logic_error);
    Registry::SetDefaultFactory<IGreeter>([] { return std::make_unique<Greeter>("desktop"); });
    EXPECT_NO_THROW(Registry::Get<IGreeter>());
    // Unlike Reset, Clear removes the factory too, so the same Get throws again.
    Registry::Clear();
    EXPECT_THROW(Registry::Get<IGreeter>(), std::logic_error);
}

TEST_F(RegistryTest, InterfaceDefaultIsUsedUnlessAFactoryReplacesIt) {
    EXPECT_EQ(Registry::Get<IClock>().Now(), 1);
    // Drops the clock made from the interface's default, so the next Get has to build one and
    // shows which source wins.
    Registry::Reset();
    Registry::SetDefaultFactory<IClock>([] { return std::make_unique<FixedClock>(2); });
    EXPECT_EQ(Registry::Get<IClock>().Now(), 2);
    // Services of different interfaces live side by side.
    Registry::Set<IGreeter>(std::make_unique<Greeter>("hi"));
    EXPECT_EQ(Registry::Get<IClock>().Now(), 2);
    EXPECT_EQ(Registry::Get<IGreeter>().Hello(), "hi");
}

}  // namespace
}  // namespace engine::device
