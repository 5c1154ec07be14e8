// Callback lists: identity removal, snapshot invocation, authored targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/scene.h"

namespace tb {
namespace {

// Exercises a callback list through a small component whose handlers write what happened as
// strings. The fixture gives each test its own scene and list, Make hands out listeners already
// tied to that list, and the order of the strings after Invoke shows who was called and when. The
// trace is a global shared by the listeners, so it is emptied in SetUp and again between
// invocations that are checked apart.
std::vector<std::string> gHits;

struct Listener : Component {
  std::string id;
  Callbacks<int>* list = nullptr;
  Listener* other = nullptr;
  void OnValue(int v) { gHits.push_back(id + ":" + std::to_string(v)); }
  void OnValueAlt(int v) { gHits.push_back(id + "-alt:" + std::to_string(v)); }
  void RemoveSelf(int v) {
    gHits.push_back(id + " removes itself:" + std::to_string(v));
    list->RemoveListener(this, &Listener::RemoveSelf);
  }
  void RemoveOther(int) {
    gHits.push_back(id + " removes " + other->id);
    // Set other before invoking, since its id is read above. Only its OnValue entry goes.
    list->RemoveListener(other, &Listener::OnValue);
  }
};

class CallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override { gHits.clear(); }
  Listener* Make(std::string id) {
    auto* l = scene.CreateObject(id)->AddComponent<Listener>();
    l->id = std::move(id);
    l->list = &list;
    return l;
  }
  Scene scene;
  Callbacks<int> list;
};

TEST_F(CallbacksTest, AuthoredTargetsAndListenersBothRunAuthoredFirst) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  // b goes in before a, so the expected a, b order can only come from authored entries running
  // first.
  list.AddListener(b, &Listener::OnValue);
  list.AddAuthored(a, &Listener::OnValue);
  list.Invoke(7);
  EXPECT_EQ(gHits, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(CallbacksTest, RemovalByIdentityRemovesOnlyThatEntry) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  list.AddListener(a, &Listener::OnValue);
  list.AddListener(a, &Listener::OnValueAlt);
  list.AddListener(b, &Listener::OnValue);
  list.RemoveListener(a, &Listener::OnValue);
  list.RemoveListener(b, &Listener::OnValueAlt);  // never added: nothing happens
  list.Invoke(1);
  EXPECT_EQ(gHits, (std::vector<std::string>{"a-alt:1", "b:1"}));
}

TEST_F(CallbacksTest, ListenerRemovingItselfOrAnotherDuringInvocation) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  a->other = c;
  list.AddListener(b, &Listener::RemoveSelf);
  list.AddListener(a, &Listener::RemoveOther);
  list.AddListener(c, &Listener::OnValue);
  list.Invoke(1);  // everyone listed when it began is called, as delegates do
  EXPECT_EQ(gHits, (std::vector<std::string>{"b removes itself:1", "a removes c", "c:1"}));
  gHits.clear();
  list.Invoke(2);
  EXPECT_EQ(gHits, (std::vector<std::string>{"a removes c"}));
  // The entry left is a's RemoveOther; its second attempt to remove c found nothing and did no
  // harm.
  EXPECT_EQ(list.ListenerCount(), 1u);
}

TEST_F(CallbacksTest, ListenerAddedDuringInvocationWaitsForTheNextOne) {
  Listener* a = Make("a");
  Listener* late = Make("late");
  list.AddListener(a, [&](int v) {
    gHits.push_back("a adds late:" + std::to_string(v));
    // This runs on both invocations, so late is listed twice in the end, yet the second Invoke
    // reaches only the entry added by the first.
    list.AddListener(late, &Listener::OnValue);
  });
  list.Invoke(1);
  EXPECT_EQ(gHits, (std::vector<std::string>{"a adds late:1"}));
  gHits.clear();
  list.Invoke(2);
  EXPECT_EQ(gHits, (std::vector<std::string>{"a adds late:2", "late:2"}));
}

TEST_F(CallbacksTest, ListenerWhoseMemoryIsGoneIsSkipped) {
  Listener* a = Make("a");
  list.AddListener(a, &Listener::OnValue);
  scene.Destroy(a->GameObject());
  // Destroy only queues the object; the frame's end tears it down, after which a must not be used.
  scene.Frame(0.016);
  list.Invoke(3);
  EXPECT_TRUE(gHits.empty());
}

}  // namespace
}  // namespace tb
