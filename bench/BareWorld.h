// A bare Bullet world set up as the game's physics layer sets up its own (the same
// collision algorithms), the baseline the layer's overhead is measured against.
#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace brim::bench {

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  BareWorld() {
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
  }
};

}  // namespace brim::bench
