// The scenes of the build, assembled from code and one config file per scene.
#pragma once

namespace brim {

class Engine;
class Scene;

// Registers every scene with its build index; "main2" is index 0.
void RegisterScenes(Engine& engine);

void BuildMainScene(Scene& scene);

}  // namespace brim
