/*
 * Runs the world frame by frame, creates and destroys its objects, and builds and unloads its
 * scenes. Destroy marks and queues, and the queue is emptied at the end of the step; the immediate
 * paths run the disable and destroy hooks before they free anything. Objects made between
 * BeginBuild and EndBuild stay dormant until the outermost EndBuild activates them together. Hooks
 * may create or destroy objects and ask for scenes, so loops that call them hold Refs, walk by
 * index or start again from the front, and single-mode loads asked for inside a hook wait for the
 * next step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Log.h"
#include "engine/core/PlaceholderPass.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Renderer.h"
#include "engine/core/Time.h"

namespace engine {

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(m_roots.begin(), m_roots.end(), go);
    // An object that is not a root here is ignored; the other roots keep their order.
    if (it != m_roots.end()) m_roots.erase(it);
}

Engine::Engine() {
    assert(!s_current && "one engine at a time");
    s_current = this;
    // Time's values are static and outlive an engine, so a new one must reset what the previous
    // one left.
    Time::s_deltaTime = Time::s_unscaledDeltaTime = 0;
    Time::s_timeScale = 1;
    Time::s_time = Time::s_unscaledTime = 0;
    Time::s_frameCount = 0;
    Time::s_targetFrameRate = 60;
    m_pointerInput = std::make_unique<PointerInput>();
    m_drawList = std::make_unique<DrawList>();
    m_phases.Add(FrameSlot::Draw, std::string(PlaceholderPass::kPhaseName), [this] {
        // Only drawn frames need them; headless runs would pay a walk of every object.
        if (m_renderer) PlaceholderPass::Submit(*this, *m_drawList);
    });
}

Engine::~Engine() {
    // Set first, so that loads asked for by the hooks that run below are refused.
    m_quitting = true;
    FlushDestroyQueue();
    while (!m_sceneSet.loaded().empty()) UnloadScene(*m_sceneSet.loaded().front(), false);
    DestroyRoots(m_sceneSet.persistent());
    m_sequences.DestroyAll();
    m_renderer.reset();
    // Cleared last: components destroyed above still reach the engine through Current(), as
    // ~DrawSource does to unregister.
    s_current = nullptr;
}

Engine& Engine::Current() {
    assert(s_current && "no engine");
    return *s_current;
}

void Engine::SetScreenSize(int width, int height) {
    // A size of 0 x -5 becomes 1 x 1, so dividing by either side stays defined.
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = std::move(renderer);
}

// ---- the frame ----

void Engine::Step(float unscaledDelta) {
    // A step of 0.02 s at time scale 0.5 advances game time by 0.01 s and unscaled time by 0.02 s.
    // The frame count rises before any work, so the first step is frame 1.
    Time::s_unscaledDeltaTime = unscaledDelta;
    Time::s_deltaTime = unscaledDelta * Time::s_timeScale;
    ++Time::s_frameCount;
    Time::s_time += Time::s_deltaTime;
    Time::s_unscaledTime += unscaledDelta;

    HookScope inFrame(*this);
    // Queued loads and unloads come before input and the start hooks, so a newly built scene takes
    // part in this whole step.
    RunDueSceneOps();
    m_pointerInput->Process();
    m_store.RunStartHooks();
    m_store.RunUpdates();
    m_sequences.ResumeAll();
    m_phases.Run(FrameSlot::Animation);
    m_phases.Run(FrameSlot::TriggerContacts);
    m_store.RunLateUpdates();
    // Layout follows the late updates, the last behaviour updates that may move things, and
    // precedes drawing, which reads its result.
    m_phases.Run(FrameSlot::Layout);
    DrawFrame();
    m_phases.Run(FrameSlot::EndOfFrame);
    // Queued objects are freed at the very end, so a pointer to one stays usable for the rest of
    // the step unless DestroyImmediate takes it sooner.
    FlushDestroyQueue();
}

void Engine::DrawFrame() {
    // A step in which the run's end was asked for is its last: its picture is the one kept.
    const bool render = m_renderer && (m_renderEveryFrame || m_renderNextFrame || m_quitRequested);
    // The request counts for one step and is used up even when no renderer is set.
    m_renderNextFrame = false;
    // Cleared also when nothing will be drawn: old items hold pointers that need not outlive the
    // frame they were submitted in.
    m_drawList->Clear();
    if (m_renderer ? render : m_drawListWithoutRenderer) ListAndRender();
}

void Engine::RenderCurrentState() {
    // Draws the world as it stands, between steps: neither time nor updates advance, and the
    // picture is booked under the current frame count.
    m_drawList->Clear();
    if (m_renderer) ListAndRender();
}

bool Engine::renderedLastStep() const {
    // 0 means no picture from a step yet, since steps count from 1.
    return m_renderedFrame > 0 && m_renderedFrame == Time::frameCount();
}

void Engine::ListAndRender() {
    // By index: a source may make another (it is asked from the next frame).
    const std::size_t n = m_drawSources.size();
    // The second bound is for a source that removes others while it is asked, which shortens the
    // list below n.
    for (std::size_t i = 0; i < n && i < m_drawSources.size(); ++i)
        if (DrawSource* source = m_drawSources[i]) source->SubmitDraw(*m_drawList);
    m_phases.Run(FrameSlot::Draw);
    // Sorted after the Draw phases, because they add items too, as the placeholder pass does.
    m_drawList->Sort();
    if (!m_renderer) return;
    RenderView view;
    view.camera = MainCamera();
    view.screenWidth = m_screenWidth;
    view.screenHeight = m_screenHeight;
    // Without a main camera the list is still rendered, with the view's default background and
    // blur settings.
    if (view.camera) {
        view.background = view.camera->backgroundColor();
        view.blur = view.camera->blur();
        view.blurResolution = view.camera->blurResolution();
        view.sharpFrom = view.camera->sharpFromCanvasOrder();
    }
    m_renderer->Render(*m_drawList, view);
    m_renderedFrame = Time::frameCount();
}

void Engine::AddDrawSource(DrawSource* source) {
    m_drawSources.push_back(source);
}

void Engine::RemoveDrawSource(DrawSource* source) {
    std::erase(m_drawSources, source);
}

void Engine::RunDueSceneOps() {
    // The queue is taken out first: an operation asked for by a hook during these loads lands in
    // the emptied member and waits for the next step, instead of growing the vector being walked.
    auto ops = std::move(m_pendingSceneOps);
    m_pendingSceneOps.clear();
    for (auto& op : ops) {
        if (op.load) {
            // LoadScene would queue a single-mode load again while m_hookDepth is above zero, so
            // the direct path is used.
            if (op.mode == LoadSceneMode::Single)
                LoadSceneNow(op.name, LoadSceneMode::Single);
            else
                BuildScene(op.name, false);
        } else if (Scene* scene = GetSceneByName(op.name)) {
            UnloadScene(*scene);
        }
        // Set also when the scene to unload is already gone, so whoever waits on the operation is
        // released.
        op.op->m_done = true;
    }
}

void Engine::FlushDestroyQueue() {
    // The size is read on every pass, because destroy hooks may queue more objects; those go in
    // this same flush.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
        Object* object = m_destroyQueue[i].get();
        // An entry can be gone already, for instance a component whose object went through
        // DestroyImmediate after the component was queued.
        if (!object) continue;
        if (auto* go = dynamic_cast<GameObject*>(object))
            DestroyObjectNow(*go);
        else
            DestroyComponentNow(*static_cast<Component*>(object));
    }
    m_destroyQueue.clear();
    m_store.Compact();
}

void Engine::SetApplicationPaused(bool paused) {
    HookScope hooks(*this);
    std::vector<Ref<Behaviour>> targets;
    // Targets are gathered before any hook runs, so hooks cannot disturb the object walk; a Ref
    // yields null for a behaviour that an earlier hook destroyed.
    ForEachObject(false, [&](GameObject* go) {
        for (auto* b : go->GetComponents<Behaviour>())
            if (b->m_activeAndEnabled && !b->IsPendingDestroy()) targets.emplace_back(b);
    });
    for (auto& ref : targets)
        if (Behaviour* b = ref.get())
            CallbackGuard::Run(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (m_quitting) return;
    HookScope hooks(*this);
    std::vector<Ref<Behaviour>> targets;
    ForEachObject(false, [&](GameObject* go) {
        for (auto* b : go->GetComponents<Behaviour>())
            if (b->m_awoken) targets.emplace_back(b);
    });
    for (auto& ref : targets)
        if (Behaviour* b = ref.get())
            CallbackGuard::Run(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    // Set after the quit hooks and before the destroy hooks, which therefore find scene loads
    // refused.
    m_quitting = true;
    FlushDestroyQueue();
    m_sceneSet.ForEach([this](Scene& scene) { DestroyRoots(scene); });
    // Loads the quit hooks asked for would build a scene in a world that has ended.
    m_pendingSceneOps.clear();
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // The store owns the object from here on, and go is a plain pointer that ends with FreeObject.
    m_store.Adopt(std::move(owned));
    std::unique_ptr<Transform> transform(new Transform());
    go->m_transform = transform.get();
    // Set by hand for the transform made here; without it IsExactly<Transform>() would be false
    // and As() would fall back to dynamic_cast each time.
    transform->m_exactType = &kComponentType<Transform>;
    go->Attach(std::move(transform));
    // The scene under construction comes first, then the active one, then the persistent one, so
    // every object has a scene.
    Scene* scene = m_buildScene ? m_buildScene : m_sceneSet.active();
    if (!scene) scene = &m_sceneSet.persistent();
    go->m_scene = scene;
    scene->m_roots.push_back(go);
    // During a build the object is only noted down; EndBuild makes it live and activates it.
    if (m_buildDepth > 0) {
        go->m_live = false;
        m_builtObjects.emplace_back(go);
    }
    return go;
}

void Engine::RegisterBehaviour(Behaviour& b) {
    m_store.Register(b);
}
void Engine::QueueStart(Behaviour& b) {
    m_store.QueueStart(b);
}
void Engine::ForgetBehaviour(Behaviour& b) {
    m_store.Forget(b);
}

void Engine::MarkPendingDestroy(GameObject& root) {
    ++m_destroyMarks;
    // The walk includes inactive objects. Sequences stop at the mark rather than at the free, so
    // none resumes while the object waits in the queue.
    ForEachInSubtree(&root, true, [&](GameObject* go) {
        go->m_pendingDestroy = true;
        for (auto& c : go->m_components) {
            c->m_pendingDestroy = true;
            if (Behaviour* b = c->behaviour()) {
                b->RefreshRunnable();
                StopAllSequences(*b);
            }
        }
    });
}

void Engine::Destroy(Object* object) {
    // A second Destroy does nothing, and neither does one on an object under a marked root, which
    // carries the mark too; so neither is queued twice.
    if (!object || object->m_pendingDestroy) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPendingDestroy(*go);
    } else {
        // Every object keeps its transform for life, and its components read it through a plain
        // pointer.
        if (dynamic_cast<Transform*>(object)) {
            Log::Error("Destroy: a transform cannot be removed from its object; destroy the object");
            return;
        }
        object->m_pendingDestroy = true;
        ++m_destroyMarks;
        if (auto* b = dynamic_cast<Behaviour*>(object)) {
            b->RefreshRunnable();
            StopAllSequences(*b);
        }
    }
    m_destroyQueue.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
    // There is no test for a pending mark: an object already queued may be freed here, and its
    // queue entry then yields null. The caller's own pointers to it are dead on return.
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*go);
    else if (dynamic_cast<Transform*>(object))
        Log::Error("DestroyImmediate: a transform cannot be removed from its object; destroy the object");
    else
        DestroyComponentNow(*static_cast<Component*>(object));
}

void Engine::DestroyObjectNow(GameObject& root) {
    HookScope hooks(*this);
    std::vector<Ref<GameObject>> subtree;
    // The subtree is noted before any hook runs, as hooks may reparent or destroy parts of it.
    ForEachInSubtree(&root, true, [&](GameObject* go) { subtree.emplace_back(go); });
    MarkPendingDestroy(root);
    // Disable hooks first, then destruction hooks, each over the whole subtree. A hook may destroy
    // anything at once, so every object and behaviour is looked up again before it is used.
    auto eachBehaviour = [&](auto&& hook) {
        for (auto& ref : subtree) {
            GameObject* go = ref.get();
            if (!go) continue;
            for (auto& b : BehavioursOf(*go))
                if (Behaviour* live = b.get()) hook(*live);
        }
    };
    eachBehaviour([](Behaviour& b) {
        if (!b.m_activeAndEnabled) return;
        // The flag drops before the hook is called, so a hook that destroys its own object again
        // does not get a second OnDisable; m_awoken below does the same for OnDestroy.
        b.m_activeAndEnabled = false;
        CallbackGuard::Run(&b, "OnDisable", [&b] { b.OnDisable(); });
    });
    eachBehaviour([](Behaviour& b) {
        if (!b.m_awoken) return;
        b.m_awoken = false;
        CallbackGuard::Run(&b, "OnDestroy", [&b] { b.OnDestroy(); });
    });
    // The root may have been freed by one of the hooks. If not, it leaves its parent's child list
    // before it is freed, so the parent keeps no pointer to it.
    if (GameObject* go = subtree.front().get()) {
        go->m_transform->DetachFromParent();
        FreeObject(*go);
    }
}

std::vector<Ref<Behaviour>> Engine::BehavioursOf(const GameObject& go) {
    // A copy of Refs rather than the live list, because hooks may add or remove components while
    // it is walked.
    std::vector<Ref<Behaviour>> found;
    for (const auto& c : go.m_components)
        if (Behaviour* b = c->behaviour()) found.emplace_back(b);
    return found;
}

void Engine::FreeObject(GameObject& go) {
    // Children are freed before their parent. The list is tested afresh on each pass, since hooks
    // run for a late child may change it; destroying such a child detaches it, which moves the
    // loop on.
    while (!go.m_transform->m_children.empty()) {
        Transform* child = go.m_transform->m_children.back();
        if (!child->gameObject()->IsPendingDestroy()) {
            // Added under the dying object by one of its hooks: it gets its own hooks first.
            DestroyObjectNow(*child->gameObject());
            continue;
        }
        go.m_transform->m_children.pop_back();
        child->m_parent = nullptr;
        FreeObject(*child->gameObject());
    }
    // By index: ending a sequence runs its locals' destructors, which may add components.
    for (std::size_t i = 0; i < go.m_components.size(); ++i)
        if (Behaviour* b = go.m_components[i]->behaviour()) {
            StopAllSequences(*b);
            // Forgotten before the object is freed, so the store's update walks meet no dead
            // behaviour.
            ForgetBehaviour(*b);
        }
    m_store.Free(go);
}

void Engine::DestroyComponentNow(Component& c) {
    HookScope hooks(*this);
    GameObject* go = c.gameObject();
    if (Behaviour* b = c.behaviour()) {
        // The same order as for a whole object: mark, stop sequences, OnDisable if it was enabled,
        // OnDestroy if it had awoken, then free.
        c.m_pendingDestroy = true;
        ++m_destroyMarks;
        b->RefreshRunnable();
        StopAllSequences(*b);
        if (b->m_activeAndEnabled) {
            b->m_activeAndEnabled = false;
            CallbackGuard::Run(b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (b->m_awoken) {
            b->m_awoken = false;
            CallbackGuard::Run(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        ForgetBehaviour(*b);
    }
    auto& list = go->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &c; });
    if (it == list.end()) return;
    // The object's counts mirror its components' flags. They are lowered before the erase, which
    // frees c and its flags with it.
    if (c.m_showsItself) --go->m_showingComponents;
    if (c.m_handlesTriggers) --go->m_triggerHandlers;
    if (c.m_handlesTriggerStay) --go->m_stayHandlers;
    if (c.m_laidOut) {
        --go->m_laidOutComponents;
        go->transform()->TouchLayout();
    }
    list.erase(it);
}

void Engine::BeginBuild(Scene* scene) {
    // Only the outermost build chooses the scene. An Instantiate inside a scene builder passes
    // null at depth 1, so its objects still land in the scene being built.
    if (m_buildDepth++ == 0) m_buildScene = scene;
}

void Engine::EndBuild() {
    if (--m_buildDepth > 0) return;
    HookScope hooks(*this);
    // Cleared before activation, so objects made by the hooks go to the active scene. The list is
    // moved out as well, because a hook may start a build of its own.
    m_buildScene = nullptr;
    auto built = std::move(m_builtObjects);
    m_builtObjects.clear();
    // All objects become live before the first one is activated: a hook may start a sequence on a
    // sibling, and StartSequence refuses an owner that is not live.
    for (auto& ref : built)
        if (GameObject* go = ref.get()) go->m_live = true;
    for (auto& ref : built)
        if (GameObject* go = ref.get(); go && go->m_activeInHierarchy && !go->IsPendingDestroy())
            go->RunActivation();
}

GameObject* Engine::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent,
                                bool worldPositionStays, const std::string* exactName) {
    HookScope builder(*this);
    BeginBuild(nullptr);
    GameObject* root = CreateObject(objectTemplate.name());
    objectTemplate.Build(*root);
    // Named after Build, which may have renamed the root: "Coin" becomes "Coin(Clone)" unless an
    // exact name is given.
    root->SetName(exactName ? *exactName : root->name() + "(Clone)");
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
    // Activation in EndBuild may destroy the new object, in which case the caller gets null.
    Ref<GameObject> ref(root);
    EndBuild();
    return ref.get();
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Vector3 eulerAngles,
                        Transform* parent) {
    // Placed before the hooks run, as a copy made at a position is.
    Engine& engine = Engine::Current();
    GameObject* root = nullptr;
    // Wraps the template in one whose build also parents and places the object, so
    // Engine::Instantiate does this between BeginBuild and EndBuild.
    ObjectTemplate placed(objectTemplate.name(), [&](GameObject& go) {
        objectTemplate.Build(go);
        root = &go;
        if (parent) go.transform()->SetParent(parent, false);
        go.transform()->SetEulerAngles(eulerAngles);
        go.transform()->SetPosition(position);
    });
    Ref<GameObject> ref(engine.Instantiate(placed, nullptr, false));
    return ref.get();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole hierarchy is kept, even when a deep child is passed, because scenes list roots
    // alone.
    GameObject* root = go->transform()->root()->gameObject();
    Scene& persistent = m_sceneSet.persistent();
    if (root->m_scene == &persistent) return;
    // It must leave its old scene's list, or unloading that scene would still destroy it.
    if (root->m_scene) root->m_scene->RemoveRoot(root);
    root->m_scene = &persistent;
    persistent.m_roots.push_back(root);
}

void Engine::ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& visit) const {
    m_sceneSet.ForEachObject(includeInactive, visit);
}

GameObject* Engine::FindObject(bool includeInactive, const std::function<bool(GameObject*)>& match) const {
    return m_sceneSet.FindObject(includeInactive, match);
}

// The cameras' own state is read on every call, so enabling, disabling, tagging, activating an
// ancestor or destroying needs no invalidation; the object walk's order decides only between two
// cameras that both qualify.
Camera* Engine::MainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : m_cameras) {
        const GameObject* go = camera->gameObject();
        if (!go || !camera->enabled() || camera->IsPendingDestroy() || go->IsPendingDestroy() ||
            !go->activeInHierarchy() || !go->CompareTag("MainCamera"))
            continue;
        if (!first || m_sceneSet.ComesBefore(*go, *first->gameObject())) first = camera;
    }
    return first;
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_sceneSet.Register(name, std::move(builder));
}

Scene* Engine::BuildScene(const std::string& name, bool makeActive) {
    const SceneBuilder* build = m_sceneSet.BuilderOf(name);
    ENGINE_FAIL_RETURN(!build, nullptr, "no scene named '", name, "' is registered");
    Scene* scene = &m_sceneSet.Add(name);
    // Active before its hooks run, so objects they make land in it.
    if (makeActive) m_sceneSet.SetActive(scene);
    HookScope builder(*this);
    BeginBuild(scene);
    (*build)(*scene);
    // Set before EndBuild, so an activation hook can already pass this scene to SetActiveScene,
    // which refuses one that is not loaded.
    scene->m_loaded = true;
    EndBuild();
    return scene;
}

Scene* Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    ENGINE_FAIL_RETURN(!m_sceneSet.BuilderOf(name), nullptr, "no scene named '", name, "' is registered");
    if (RefusedWhileQuitting(name)) return nullptr;
    // A single-mode load destroys the loaded scenes, which may hold the object whose hook is
    // asking, so it waits. The null returned then means "later", not failure; an additive load
    // goes ahead at once.
    if (mode == LoadSceneMode::Single && m_hookDepth > 0) {
        Log::Debug("LoadScene: '", name, "' is loaded at the next frame's scene step");
        m_pendingSceneOps.push_back({name, true, mode, std::make_shared<AsyncOperation>()});
        return nullptr;
    }
    return LoadSceneNow(name, mode);
}

bool Engine::RefusedWhileQuitting(const std::string& name) const {
    if (m_quitting) Log::Debug("LoadScene: '", name, "' is not loaded, the application quits");
    return m_quitting;
}

Scene* Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    // Checked before anything is unloaded, so an unknown name leaves the current scenes in place.
    ENGINE_FAIL_RETURN(!m_sceneSet.BuilderOf(name), nullptr, "no scene named '", name, "' is registered");
    if (mode == LoadSceneMode::Single)
        while (!m_sceneSet.loaded().empty()) UnloadScene(*m_sceneSet.loaded().front(), false);
    return BuildScene(name, mode == LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Callers must expect null while quitting; otherwise the load runs at the start of a later
    // step, whatever its mode.
    if (RefusedWhileQuitting(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    m_pendingSceneOps.push_back({name, true, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
    ENGINE_FAIL_RETURN(!GetSceneByName(name), nullptr, "scene '", name, "' is not loaded");
    auto op = std::make_shared<AsyncOperation>();
    m_pendingSceneOps.push_back({name, false, LoadSceneMode::Single, op});
    return op;
}

void Engine::UnloadScene(Scene& scene, bool keepAScene) {
    // The roots go first, while the scene they point to through m_scene still exists.
    DestroyRoots(scene);
    m_sceneSet.Remove(scene, keepAScene);
}

// Takes the front root anew each time, since hooks may add or destroy roots; it ends when none is
// left.
void Engine::DestroyRoots(Scene& scene) {
    while (!scene.m_roots.empty()) DestroyObjectNow(*scene.m_roots.front());
}

bool Engine::SetActiveScene(Scene* scene) {
    ENGINE_FAIL_RETURN(!scene || !scene->isLoaded() || scene == &m_sceneSet.persistent(), false,
                       "only a loaded scene (not the persistent one) can be made active");
    m_sceneSet.SetActive(scene);
    return true;
}

Scene* Engine::GetSceneByName(const std::string& name) const {
    return m_sceneSet.Find(name);
}

// ---- step sequences ----

std::uint64_t Engine::StartSequence(Behaviour& owner, Sequence sequence) {
    // A sequence of an owner on its way out would outlive the stop its destruction made.
    const GameObject* go = owner.gameObject();
    if (owner.IsPendingDestroy() ||
        (go && (!go->m_live || !go->activeInHierarchy() || go->IsPendingDestroy()))) {
        // A refused start returns 0 in place of an id. A disabled behaviour on an active object is
        // not refused, as enabling is not tested.
        Log::Warning("StartSequence refused: ", go ? go->name() : std::string("a behaviour on no object"),
                     " is still being built, inactive or being destroyed");
        return 0;
    }
    return m_sequences.Start(owner, std::move(sequence));
}
void Engine::StopSequence(std::uint64_t id) {
    m_sequences.Stop(id);
}
void Engine::StopAllSequences(const Behaviour& owner) {
    m_sequences.StopAll(owner);
}
std::size_t Engine::runningSequenceCount() const {
    return m_sequences.runningCount();
}
bool Engine::IsSequenceRunning(std::uint64_t id) const {
    return m_sequences.IsRunning(id);
}

}  // namespace engine
