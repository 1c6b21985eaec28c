#pragma once
// The platform's world and its frame loop. It holds the object store (ObjectStore: objects and the
// per-frame behaviour lists), the scene set (SceneSet), the sequence runner (SequenceRunner), the
// named frame phases (FramePhases) and the draw list, and carries out what spans them: object
// life and destruction, scene loads, and Step, which states the frame. One engine exists at a time (tests
// make a fresh one per case); the free functions below and the static accessors of Time, SceneManager and
// Camera act on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSet.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceRunner.h"

namespace engine {

class Camera;
class DrawList;
class DrawSource;
class PointerInput;
class Renderer;

enum class LoadSceneMode { Single, Additive };

// Whether the display may dim and sleep while the game runs: as the system decides, or never. The
// window applies it; a headless run has no screen to keep awake.
enum class SleepTimeout { SystemSetting, NeverSleep };

// Progress of an asynchronous scene load or unload, polled by its caller.
class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }

private:
    friend class Engine;
    bool m_done = false;
};

class Engine {
public:
    using SceneBuilder = SceneSet::Builder;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return s_current != nullptr; }

    // One frame, in this order: scene loads due, pointer and key input, start hooks of new
    // behaviours, per-frame steps, step sequences, [Animation], [TriggerContacts], after-frame
    // steps, [Layout], draw (draw sources, then [Draw], then the sorted list is rendered),
    // [EndOfFrame], end-of-frame destruction. Bracketed slots run the named phases registered in
    // phases(). `unscaledDelta` is the frame's unscaled seconds.
    void Step(float unscaledDelta);
    void SetApplicationPaused(bool paused);
    // Application quit: the quit hooks, then every object is destroyed with its hooks. Scene loads
    // asked for from then on (or queued by those hooks) never run.
    void Quit();
    // Asks the program's frame loop to end and quit after the current frame (safe inside hooks,
    // where Quit itself would destroy the caller).
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Quit has begun or the engine is going: every object is being destroyed, in no order a hook
    // can count on.
    bool quitting() const { return m_quitting; }

    // Screen size in pixels (the reference portrait screen until a window says otherwise).
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);
    SleepTimeout sleepTimeout() const { return m_sleepTimeout; }
    void SetSleepTimeout(SleepTimeout timeout) { m_sleepTimeout = timeout; }

    PointerInput& pointerInput() { return *m_pointerInput; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return m_renderer.get(); }
    FramePhases& phases() { return m_phases; }
    // The draw list of the current frame (complete once the Draw slot has run).
    DrawList& drawList() { return *m_drawList; }
    // Without a renderer the draw list is still made each frame, for whoever reads it, unless this
    // is switched off (a headless run that draws nothing saves the walk of every canvas).
    void SetDrawListWithoutRenderer(bool collect) { m_drawListWithoutRenderer = collect; }
    // Whether frames are drawn, or at least listed: what only shows (a trail's fading copies) need
    // not be kept while they are not.
    bool drawsFrames() const { return m_renderer || m_drawListWithoutRenderer; }
    // With a renderer, every step renders its frame unless this is switched off: a run that keeps
    // only some frames' pictures (a headless screenshot, a test's kept screens) asks for each with
    // RenderNextFrame, and a step in which the run's end is asked for (RequestQuit) before its
    // drawing renders too, being the run's last. The steps between are stepped as drawn ones
    // (drawsFrames holds, so what only shows is kept as a drawn run keeps it) but are neither
    // listed nor rendered, which leaves the kept picture the same pixels.
    void SetRenderEveryFrame(bool every) { m_renderEveryFrame = every; }
    // Asks for the coming drawing: this step's when asked within it before its drawing (a tap's
    // handler), else the next step's.
    void RenderNextFrame() { m_renderNextFrame = true; }
    // Whether the frame of the last step was rendered (false before the first step).
    bool renderedLastStep() const;
    // Lists and renders the world as it stands, outside a step: the picture of a run that ended
    // without having asked for its last frame (a quit signal arrived during it).
    void RenderCurrentState();
    void AddDrawSource(DrawSource* source);
    void RemoveDrawSource(DrawSource* source);

    // Objects.
    GameObject* CreateObject(std::string name);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Grows whenever an object or component is marked for destruction, so a walk that looks for the
    // marked (the physics world's for its colliders) can tell when there is nothing new to find.
    std::uint64_t destroyMarks() const { return m_destroyMarks; }
    // `exactName`, when given, names the copy before its hooks run (in place of "<template>(Clone)").
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, bool worldPositionStays,
                            const std::string* exactName = nullptr);
    void DontDestroyOnLoad(GameObject* go);
    // Visits every object of the loaded scenes (load order, then the persistent scene), top-level
    // objects in order, each subtree depth first; inactive ones only when includeInactive.
    void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& visit) const;
    // The first object, in the order of ForEachObject, for which `match` holds; the walk stops there.
    GameObject* FindObject(bool includeInactive, const std::function<bool(GameObject*)>& match) const;
    // Camera::main: the first enabled camera on an active object tagged "MainCamera".
    Camera* MainCamera() const;
    std::size_t objectCount() const { return m_store.size(); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // A single load unloads every scene, so from inside a hook, a frame step, a sequence or a
    // builder it would free its caller: there it waits for the next frame's scene step and none
    // is returned (LoadSceneAsync gives a handle to poll). Elsewhere, and for additive loads, the
    // scene is built at once. Both refuse (none) once the application quits.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* activeScene() const { return m_sceneSet.active(); }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return m_sceneSet.loaded(); }
    Scene* persistentScene() const { return &m_sceneSet.persistent(); }

    // Step sequences (Behaviour::StartSequence and friends). A start is refused (0, logged) while
    // the owner's object is still being built, inactive, or the owner is being destroyed.
    std::uint64_t StartSequence(Behaviour& owner, Sequence sequence);
    void StopSequence(std::uint64_t id);
    void StopAllSequences(const Behaviour& owner);
    std::size_t runningSequenceCount() const;
    bool IsSequenceRunning(std::uint64_t id) const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Camera;

    struct PendingSceneOp {
        std::string name;
        bool load;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };

    // Frame phases.
    void RunDueSceneOps();
    void DrawFrame();
    // Lists the frame and renders it (the renderer present).
    void ListAndRender();
    void FlushDestroyQueue();

    // Object life.
    void RegisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void MarkPendingDestroy(GameObject& go);
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ForgetBehaviour(Behaviour& b);
    void FreeObject(GameObject& go);
    void BeginBuild(Scene* scene);
    void EndBuild();
    Scene* BuildScene(const std::string& name, bool makeActive);
    static std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& go);
    // Without keepAScene the last scene may go (a single load replaces it, shutdown needs none).
    void UnloadScene(Scene& scene, bool keepAScene = true);
    void DestroyRoots(Scene& scene);
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode);
    bool RefusedWhileQuitting(const std::string& name) const;

    static inline Engine* s_current = nullptr;

    int m_screenWidth = 750;
    int m_screenHeight = 1334;
    SleepTimeout m_sleepTimeout = SleepTimeout::SystemSetting;
    std::unique_ptr<PointerInput> m_pointerInput;
    std::unique_ptr<Renderer> m_renderer;
    bool m_drawListWithoutRenderer = true;
    bool m_renderEveryFrame = true;
    bool m_renderNextFrame = false;
    std::int64_t m_renderedFrame = 0;
    std::uint64_t m_destroyMarks = 0;
    FramePhases m_phases;
    std::unique_ptr<DrawList> m_drawList;
    std::vector<DrawSource*> m_drawSources;

    ObjectStore m_store;
    // User code called by the engine is running (hooks, steps, sequences, builders).
    int m_hookDepth = 0;
    struct HookScope {
        int& depth;
        explicit HookScope(Engine& engine) : depth(engine.m_hookDepth) { ++depth; }
        ~HookScope() { --depth; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
    };
    std::vector<Ref<Object>> m_destroyQueue;

    int m_buildDepth = 0;
    Scene* m_buildScene = nullptr;
    std::vector<Ref<GameObject>> m_builtObjects;

    SceneSet m_sceneSet;
    std::vector<PendingSceneOp> m_pendingSceneOps;

    // Every camera component, so the main camera is found without walking the objects.
    std::vector<Camera*> m_cameras;

    SequenceRunner m_sequences{m_hookDepth};
    bool m_quitting = false;
    bool m_quitRequested = false;
};

// Object operations on the current engine.
inline void Destroy(Object* object) {
    Engine::Current().Destroy(object);
}
inline void DestroyImmediate(Object* object) {
    Engine::Current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Engine::Current().DontDestroyOnLoad(go);
}
// A copy of the template named "<template>(Clone)" under `parent`, keeping its local placement
// (or, with worldPositionStays, its world placement).
inline GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return Engine::Current().Instantiate(objectTemplate, parent, worldPositionStays);
}
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Vector3 eulerAngles,
                        Transform* parent = nullptr);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    GameObject* go = Engine::Current().FindObject(
        includeInactive, [](GameObject* o) { return o->GetComponent<T>() != nullptr; });
    return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Engine::Current().ForEachObject(includeInactive, [&](GameObject* go) {
        for (T* t : go->GetComponents<T>()) found.push_back(t);
    });
    return found;
}

// Scene operations on the current engine.
class SceneManager {
public:
    static void RegisterScene(const std::string& name, Engine::SceneBuilder builder) {
        Engine::Current().RegisterScene(name, std::move(builder));
    }
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        return Engine::Current().LoadScene(name, mode);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single) {
        return Engine::Current().LoadSceneAsync(name, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
        return Engine::Current().UnloadSceneAsync(name);
    }
    static Scene* GetActiveScene() { return Engine::Current().activeScene(); }
    static bool SetActiveScene(Scene* scene) { return Engine::Current().SetActiveScene(scene); }
    static Scene* GetSceneByName(const std::string& name) { return Engine::Current().GetSceneByName(name); }
};

// The screen in pixels, origin at the lower left, and whether it may sleep.
class Screen {
public:
    static int width() { return Engine::Current().screenWidth(); }
    static int height() { return Engine::Current().screenHeight(); }
    static SleepTimeout sleepTimeout() { return Engine::Current().sleepTimeout(); }
    static void SetSleepTimeout(SleepTimeout timeout) { Engine::Current().SetSleepTimeout(timeout); }
};

}  // namespace engine
