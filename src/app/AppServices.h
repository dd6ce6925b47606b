#pragma once

class QObject;

namespace dana::app {

// Places one copy of every long-lived service of the shell in `placedIn` (a boot scene, or
// nothing at process start). Each copy registers as its type's singleton: the first becomes
// the instance and a root object, any later copy destroys itself at once. So the boot scene
// can run this on every restart and the first services, with their state, stay in charge.
void CreateServices(QObject* placedIn);

// Destroys the services (process end, tests), newest first.
void DestroyServices();

}  // namespace dana::app
