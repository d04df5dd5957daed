// A service replaced for a while and put back: the one shared out outlives its replacement.
#include "engine/service_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace torchward::engine {
namespace {

struct Greeting {
  std::string text;
};

TEST(ServiceRegistry, ASharedServiceSurvivesItsReplacementAndCanBePutBack) {
  ServiceRegistry services;
  EXPECT_EQ(services.Share<Greeting>(), nullptr) << "none provided";
  services.Provide<Greeting>(std::make_shared<Greeting>(Greeting{"hello"}));
  const std::shared_ptr<Greeting> first = services.Share<Greeting>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first.get(), services.TryGet<Greeting>());

  services.Provide<Greeting>(std::make_shared<Greeting>(Greeting{"hola"}));
  EXPECT_EQ(services.Get<Greeting>().text, "hola");
  EXPECT_EQ(first->text, "hello") << "still alive with its sharer";

  services.Provide<Greeting>(first);
  EXPECT_EQ(services.TryGet<Greeting>(), first.get());
}

}  // namespace
}  // namespace torchward::engine
