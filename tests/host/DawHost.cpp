/*
 * Loads the built VST3 bundle's shared library, runs its module entry, creates the audio effect
 * component and its edit controller, connects the two and sorts the controller's parameters into
 * the plug-in's own ids and a program parameter. Impl is the controller's component handler and
 * holds all shared state behind one mutex: performEdit and the public setters queue values in
 * `pending` and update `shown`, and process drains `pending` into the input parameter changes of
 * one noise block, then copies the output parameter changes back into `shown`. Calls must run in
 * this order: construct, check isLoaded, activate before any process, and the destructor
 * deactivates if needed.
 */
#include "DawHost.h"

#include "PluginHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace daw
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
    // Objects owned by the host on its stack or in its structures: their counts are not theirs to end.
    #define DAW_HOST_OBJECT(Interface)                                                         \
        tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override                \
        {                                                                                      \
            if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid)) \
            {                                                                                  \
                *obj = this;                                                                   \
                return kResultOk;                                                              \
            }                                                                                  \
            *obj = nullptr;                                                                    \
            return kNoInterface;                                                               \
        }                                                                                      \
        uint32 PLUGIN_API addRef() override { return 1; }                                      \
        uint32 PLUGIN_API release() override { return 1; }

    // One parameter's points, kept in the order they were added; addPoint neither sorts nor
    // merges, so two points at the same offset both stay.
    class Queue final : public IParamValueQueue
    {
    public:
        explicit Queue (ParamID idToUse) : id (idToUse) {}
        DAW_HOST_OBJECT (IParamValueQueue)

        ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

        // Both ends are checked; an out-of-range index returns kInvalidArgument and leaves offset
        // and value untouched.
        tresult PLUGIN_API getPoint (int32 index, int32& offset, ParamValue& value) override
        {
            if (index < 0 || index >= getPointCount())
                return kInvalidArgument;
            offset = points[(size_t) index].first;
            value = points[(size_t) index].second;
            return kResultOk;
        }

        tresult PLUGIN_API addPoint (int32 offset, ParamValue value, int32& index) override
        {
            index = getPointCount();
            points.emplace_back (offset, value);
            return kResultOk;
        }

    private:
        ParamID id;
        std::vector<std::pair<int32, ParamValue>> points;
    };

    // Queues are held by unique_ptr, so a queue pointer handed out stays valid while the vector
    // grows, until clear or destruction.
    class Changes final : public IParameterChanges
    {
    public:
        DAW_HOST_OBJECT (IParameterChanges)

        int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

        IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return index >= 0 && index < getParameterCount() ? queues[(size_t) index].get() : nullptr;
        }

        // A linear search returns the existing queue for an id, so repeated edits of one parameter
        // become several points in one queue: two pending edits of id 5 give one queue holding two
        // points at offset 0.
        IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id, int32& index) override
        {
            for (size_t i = 0; i < queues.size(); ++i)
                if (queues[i]->getParameterId() == id)
                {
                    index = (int32) i;
                    return queues[i].get();
                }
            index = getParameterCount();
            queues.push_back (std::make_unique<Queue> (id));
            return queues.back().get();
        }

        void clear() { queues.clear(); }

    private:
        std::vector<std::unique_ptr<Queue>> queues;
    };

    // Events are stored and handed out by copy; the caller's Event is not kept.
    class Events final : public IEventList
    {
    public:
        DAW_HOST_OBJECT (IEventList)

        int32 PLUGIN_API getEventCount() override { return (int32) events.size(); }

        tresult PLUGIN_API getEvent (int32 index, Event& e) override
        {
            if (index < 0 || index >= getEventCount())
                return kInvalidArgument;
            e = events[(size_t) index];
            return kResultOk;
        }

        tresult PLUGIN_API addEvent (Event& e) override
        {
            events.push_back (e);
            return kResultOk;
        }

        std::vector<Event> events;
    };

    // Host context given to initialize; it never creates objects for the plug-in.
    class Application final : public IHostApplication
    {
    public:
        DAW_HOST_OBJECT (IHostApplication)

        tresult PLUGIN_API getName (String128 name) override
        {
            // The name is written as three UTF-16 characters plus the terminator into the
            // 128-character buffer.
            const char16 text[] { 'D', 'A', 'W', 0 };
            std::copy (std::begin (text), std::end (text), name);
            return kResultOk;
        }

        tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
        {
            *obj = nullptr;
            return kNotImplemented;
        }
    };

    using FactoryFunction = IPluginFactory* (PLUGIN_API*) ();
    using EntryFunction = bool (*) (void*);
    using ExitFunction = bool (*) ();
}

// Impl is the handler registered with the controller; its reference counting from the macro never
// deletes it, since Plugin's unique_ptr owns it.
struct Plugin::Impl final : public IComponentHandler
{
    DAW_HOST_OBJECT (IComponentHandler)

    // Edits: what the user did, as the DAW sees it. Applied at the next process call.
    tresult PLUGIN_API beginEdit (ParamID) override { return kResultOk; }
    // Begin and end of a gesture are accepted and ignored; only performEdit carries a value.
    tresult PLUGIN_API endEdit (ParamID) override { return kResultOk; }

    // The mutex guards pending, shown and editCount, which the test thread and the controller's
    // callbacks both touch.
    tresult PLUGIN_API performEdit (ParamID id, ParamValue value) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        ++editCount;
        pending.emplace_back (id, value);
        shown[id] = value;
        return kResultOk;
    }

    // A report of values: the DAW re-reads its view, nothing goes to the processor.
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        // Only the kParamValuesChanged flag rereads the view; any other restart flag is ignored
        // and still answers kResultOk.
        if ((flags & kParamValuesChanged) != 0)
            readView();
        return kResultOk;
    }

    // Takes the mutex itself, so a caller must not already hold it; std::mutex is not recursive.
    void readView()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto id : ownIds)
            shown[id] = controller->getParamNormalized (id);
    }

    juce::DynamicLibrary library;
    void* handle = nullptr;
    Application hostApp;
    IPtr<IComponent> component;
    IPtr<IAudioProcessor> processor;
    IPtr<IEditController> controller;
    // The plug-in's own parameter ids in the controller's index order, leaving out the program
    // parameter and any titled "MIDI CC "; view and setParameter index into this list.
    std::vector<ParamID> ownIds;
    ParamID programId = kNoParamId;
    // Filled from the program parameter's stepCount plus one; stays 0 when no program parameter is
    // found.
    int numPrograms = 0;

    mutable std::mutex mutex;
    // Values waiting for the next process call, in arrival order.
    std::vector<std::pair<ParamID, ParamValue>> pending;
    // The DAW's view; operator[] on an id not yet seen inserts 0.
    std::map<ParamID, ParamValue> shown;
    int editCount = 0;

    // Used as the block length by process; activate replaces the default.
    int blockSize = 512;
    bool active = false;
};

// Each failing step returns early and leaves the later members null, so isLoaded reports false
// instead of the constructor throwing.
Plugin::Plugin() : impl (std::make_unique<Impl>())
{
    auto& d = *impl;
    // The shared object sits at Contents/x86_64-linux/<bundle name>.so inside the bundle.
    const auto binary = host::bundle().getChildFile ("Contents/x86_64-linux").getChildFile (host::bundle().getFileNameWithoutExtension() + ".so");
    if (! d.library.open (binary.getFullPathName()))
        return;

    d.handle = d.library.getNativeHandle();
    if (auto entry = (EntryFunction) d.library.getFunction ("ModuleEntry"); entry == nullptr || ! entry (d.handle))
        return;

    auto getFactory = (FactoryFunction) d.library.getFunction ("GetPluginFactory");
    if (getFactory == nullptr)
        return;
    // Passing false adopts the reference the factory returned instead of adding another.
    IPtr<IPluginFactory> factory (getFactory(), false);

    // The last audio effect class found wins; a createInstance failure on any of them stops the
    // whole load.
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info {};
        factory->getClassInfo (i, &info);
        if (std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        IComponent* c = nullptr;
        if (factory->createInstance (info.cid, IComponent::iid, (void**) &c) != kResultOk || c == nullptr)
            return;
        d.component = IPtr<IComponent> (c, false);
    }
    // If initialize fails, the component stays set but processor remains null, so isLoaded is
    // false.
    if (d.component == nullptr || d.component->initialize (&d.hostApp) != kResultOk)
        return;

    TUID controllerId {};
    IEditController* ec = nullptr;
    if (d.component->getControllerClassId (controllerId) != kResultOk
        || factory->createInstance (controllerId, IEditController::iid, (void**) &ec) != kResultOk || ec == nullptr)
        return;
    d.controller = IPtr<IEditController> (ec, false);
    d.controller->initialize (&d.hostApp);
    d.controller->setComponentHandler (&d); // before connecting, as Ardour does

    // The two are connected in both directions, and only when each exposes IConnectionPoint.
    FUnknownPtr<IConnectionPoint> componentPoint (d.component), controllerPoint (d.controller);
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
    }

    // Obtained by querying the component; null when the component is not an audio processor.
    d.processor = FUnknownPtr<IAudioProcessor> (d.component);

    for (int32 i = 0; i < d.controller->getParameterCount(); ++i)
    {
        ParameterInfo info {};
        d.controller->getParameterInfo (i, info);
        const auto title = juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title));
        if ((info.flags & ParameterInfo::kIsProgramChange) != 0)
        {
            d.programId = info.id;
            // For example, a stepCount of 7 gives 8 programs.
            d.numPrograms = info.stepCount + 1;
        }
        else if (! title.startsWith ("MIDI CC "))
        {
            d.ownIds.push_back (info.id);
        }
    }
    // Seeds the view with the controller's current values.
    d.readView();
}

// Teardown runs in reverse order of setup: stop processing, disconnect, drop the handler before
// terminating, terminate, release every pointer, and only then call ModuleExit, so no plug-in
// object outlives the module.
Plugin::~Plugin()
{
    auto& d = *impl;
    if (d.active)
        deactivate();

    FUnknownPtr<IConnectionPoint> componentPoint (d.component), controllerPoint (d.controller);
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }
    if (d.controller != nullptr)
    {
        d.controller->setComponentHandler (nullptr);
        d.controller->terminate();
    }
    if (d.component != nullptr)
        d.component->terminate();
    d.processor = nullptr;
    d.controller = nullptr;
    d.component = nullptr;

    // A handle exists only when the library opened, so ModuleExit is never called on a module that
    // was never entered.
    if (d.handle != nullptr)
        if (auto exit = (ExitFunction) d.library.getFunction ("ModuleExit"))
            exit();
}

bool Plugin::isLoaded() const
{
    // Loading counts as done only with exactly 43 own parameters and a program parameter present.
    return impl->processor != nullptr && impl->controller != nullptr && impl->ownIds.size() == 43
        && impl->programId != kNoParamId;
}

// Values follow ownIds order; an id never edited or reported reads 0.
std::vector<double> Plugin::view() const
{
    const std::lock_guard<std::mutex> lock (impl->mutex);
    std::vector<double> values;
    for (auto id : impl->ownIds)
        values.push_back (impl->shown[id]);
    return values;
}

void Plugin::setParameter (int index, double normalised)
{
    auto& d = *impl;
    // The index is not checked and must lie in [0, ownIds.size()). This path leaves editCount
    // alone, because only performEdit counts as an edit.
    const auto id = d.ownIds[(size_t) index];
    d.controller->setParamNormalized (id, normalised);
    const std::lock_guard<std::mutex> lock (d.mutex);
    d.pending.emplace_back (id, normalised);
    d.shown[id] = normalised;
}

// Nothing is queued, so the processor does not see these values; extra values past ownIds are
// ignored, and a shorter vector leaves the rest as they were.
void Plugin::setSavedValues (const std::vector<double>& values)
{
    auto& d = *impl;
    for (size_t i = 0; i < values.size() && i < d.ownIds.size(); ++i)
    {
        d.controller->setParamNormalized (d.ownIds[i], values[i]);
        const std::lock_guard<std::mutex> lock (d.mutex);
        d.shown[d.ownIds[i]] = values[i];
    }
}

void Plugin::pickProgram (int program)
{
    // As Ardour's preset list: the processor gets the Program parameter at the next call, the
    // controller at once.
    auto& d = *impl;
    // Program p maps to p / (numPrograms - 1): with 8 programs, program 3 gives 3/7, about 0.4286;
    // jmax keeps the divisor at least 1 when there are 0 or 1 programs.
    const auto value = (double) program / (double) juce::jmax (1, d.numPrograms - 1);
    {
        const std::lock_guard<std::mutex> lock (d.mutex);
        d.pending.emplace_back (d.programId, value);
    }
    // The lock is released first, so a handler callback made from inside the controller can take
    // the mutex.
    d.controller->setParamNormalized (d.programId, value);
}

// One stereo bus in and out; arrangement, setup, event bus, setActive and setProcessing run in
// that order, and all of them must happen before process.
void Plugin::activate (double sampleRate, int blockSize)
{
    auto& d = *impl;
    d.blockSize = blockSize;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    d.processor->setBusArrangements (&stereo, 1, &stereo, 1);
    ProcessSetup setup { kRealtime, kSample32, blockSize, sampleRate };
    d.processor->setupProcessing (setup);
    d.component->activateBus (kEvent, kInput, 0, true);
    d.component->setActive (true);
    d.processor->setProcessing (true);
    d.active = true;
}

// Undoes activate in reverse; blockSize is kept for a later activate.
void Plugin::deactivate()
{
    auto& d = *impl;
    d.processor->setProcessing (false);
    d.component->setActive (false);
    d.active = false;
}

void Plugin::process (juce::Random& rng, int midiProgram)
{
    auto& d = *impl;
    // Channels 0 and 1 are input noise in [-0.25, 0.25); channels 2 and 3 are zeroed outputs. All
    // four are allocated anew on each call.
    std::vector<float> channels[4];
    float* in[2] {};
    float* out[2] {};
    for (int ch = 0; ch < 4; ++ch)
    {
        channels[ch].resize ((size_t) d.blockSize);
        for (auto& s : channels[ch])
            s = ch < 2 ? 0.25f * (rng.nextFloat() * 2.0f - 1.0f) : 0.0f;
    }
    for (int ch = 0; ch < 2; ++ch)
    {
        in[ch] = channels[ch].data();
        out[ch] = channels[ch + 2].data();
    }
    AudioBusBuffers inputs {}, outputs {};
    inputs.numChannels = outputs.numChannels = 2;
    inputs.channelBuffers32 = in;
    outputs.channelBuffers32 = out;

    Changes inputChanges, outputChanges;
    {
        // Pending is drained under the lock, each value becoming a point at offset 0, so edits
        // made during process wait for the next call.
        const std::lock_guard<std::mutex> lock (d.mutex);
        for (const auto& [id, value] : d.pending)
        {
            int32 index = 0, point = 0;
            inputChanges.addParameterData (id, index)->addPoint (0, value, point);
        }
        d.pending.clear();
    }

    Events events;
    if (midiProgram >= 0)
    {
        Event e {};
        e.type = Event::kLegacyMIDICCOutEvent;
        // The program change goes in as a legacy MIDI CC event at a random sample offset in [0,
        // blockSize).
        e.sampleOffset = rng.nextInt (d.blockSize);
        e.midiCCOut.controlNumber = kCtrlProgramChange;
        e.midiCCOut.value = (int8) midiProgram;
        events.addEvent (e);
    }

    ProcessData data {};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = d.blockSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inputs;
    data.outputs = &outputs;
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;
    data.inputEvents = &events;
    d.processor->process (data);

    // Output parameter changes report the processor's values: the DAW's view follows them.
    const std::lock_guard<std::mutex> lock (d.mutex);
    for (int32 i = 0; i < outputChanges.getParameterCount(); ++i)
    {
        auto* queue = outputChanges.getParameterData (i);
        int32 offset = 0;
        ParamValue value = 0;
        if (queue->getPointCount() > 0 && queue->getPoint (queue->getPointCount() - 1, offset, value) == kResultOk)
            d.shown[queue->getParameterId()] = value;
    }
}

juce::MemoryBlock Plugin::getState()
{
    // Only the component's state is saved; the controller is not asked for its own.
    IPtr<MemoryStream> stream (new MemoryStream(), false);
    impl->component->getState (stream);
    return { stream->getData(), (size_t) stream->getSize() };
}

void Plugin::setState (const juce::MemoryBlock& state)
{
    auto& d = *impl;
    // The same bytes go to the component's setState and then the controller's setComponentState,
    // each through a fresh stream so both read from the start.
    for (auto* target : { (FUnknown*) d.component.get(), (FUnknown*) d.controller.get() })
    {
        IPtr<MemoryStream> stream (new MemoryStream (const_cast<void*> (state.getData()), (TSize) state.getSize()), false);
        if (target == d.component.get())
            d.component->setState (stream);
        else
            d.controller->setComponentState (stream);
    }
}

int Plugin::edits() const
{
    const std::lock_guard<std::mutex> lock (impl->mutex);
    // Counts performEdit calls only, since the last reset or construction.
    return impl->editCount;
}

void Plugin::resetEditCount()
{
    const std::lock_guard<std::mutex> lock (impl->mutex);
    impl->editCount = 0;
}
}
