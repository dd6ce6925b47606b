/*
 * Checks the rules for process-wide services: the first one registered stays, later ones are
 * destroyed, and a new one may follow once the instance is gone.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "engine/Singleton.h"

using dana::engine::Singleton;

namespace {

class Service : public QObject, public Singleton<Service> {
 public:
  explicit Service(int v, QObject* parent = nullptr) : QObject(parent), value(v) {}
  int value;
  int readyCalls = 0;

 protected:
  // Counted so the test can see that the hook runs once for the kept instance and not again when a
  // duplicate turns up.
  void OnSingletonReady() override { ++readyCalls; }
};

}  // namespace

TEST(Singleton, FirstInstanceStaysAndDuplicatesDestroyThemselves) {
  QObject scene;  // services are placed in a scene, then become root objects
  Service* first = Service::Register(new Service(1, &scene));
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(first->readyCalls, 1);

  auto* child = new QObject;
  auto* duplicate = new Service(2, &scene);
  child->setParent(duplicate);
  // QPointer becomes null when its object is deleted, so the deletions can be checked without
  // touching freed memory.
  QPointer<QObject> watchDuplicate(duplicate), watchChild(child);
  EXPECT_EQ(Service::Register(duplicate), first);
  EXPECT_TRUE(watchDuplicate.isNull());
  EXPECT_TRUE(watchChild.isNull());  // destroyed with everything attached
  EXPECT_EQ(Service::Instance()->value, 1);
  EXPECT_EQ(first->readyCalls, 1);

  // The kept instance has no parent, so destroying scene would not free it.
  Service::DestroyInstance();
  EXPECT_EQ(Service::Instance(), nullptr);
  Service* next = Service::Create(3);
  EXPECT_EQ(next->value, 3);
  Service::DestroyInstance();
}
