// Built into the VST3 plug-in only.
#include "processor/HostReports.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace
{
    // JUCE's VST3 client keeps its edit controller nowhere a plug-in can reach but among the
    // processor's listeners. These name the two members, to read them as JUCE itself does.
    template <typename Tag, typename Tag::Type member>
    struct Expose
    {
        friend typename Tag::Type memberOf (Tag) { return member; }
    };

    struct ListenersTag
    {
        using Type = juce::Array<juce::AudioProcessorListener*> juce::AudioProcessor::*;
        friend Type memberOf (ListenersTag);
    };

    struct ListenerLockTag
    {
        using Type = juce::CriticalSection juce::AudioProcessor::*;
        friend Type memberOf (ListenerLockTag);
    };

    template struct Expose<ListenersTag, &juce::AudioProcessor::listeners>;
    template struct Expose<ListenerLockTag, &juce::AudioProcessor::listenerLock>;

    using Steinberg::IPtr;
    using Steinberg::Vst::EditController;
    using Steinberg::Vst::IComponentHandler;

    class Vst3HostReports final : public HostReports
    {
    public:
        explicit Vst3HostReports (juce::AudioProcessor& p) : processor (p) {}

        bool runUnreported (const std::function<void()>& fn) override
        {
            // JUCE's client reports a change made on the message thread to the host's component handler
            // as an edit, after setting the controller's value. With no handler there for the length of
            // the load, the controller takes every new value and the host hears no edit.
            const auto controller = findController();
            const IPtr<IComponentHandler> handler (controller != nullptr ? controller->getComponentHandler() : nullptr);
            if (handler == nullptr)
            {
                fn();
                return false;
            }

            controller->setComponentHandler (nullptr);
            const juce::ScopeGuard putBack { [&] { controller->setComponentHandler (handler); } };
            fn();

            // JUCE's own bringing of the controller in line with the processor, the Program parameter
            // among them (the host, still inside its call, would read the program before). Its request
            // that the host re-read them goes nowhere while the handler is away: made from inside the
            // host's call, a DAW that holds a lock there would wait for itself.
            controller->setComponentState (nullptr);
            return true;
        }

    private:
        IPtr<EditController> findController() const
        {
            const juce::ScopedLock sl (processor.*memberOf (ListenerLockTag {}));
            for (auto* listener : processor.*memberOf (ListenersTag {}))
                if (auto* controller = dynamic_cast<EditController*> (listener))
                    return IPtr<EditController> (controller); // held while in use: the host may terminate it
            return {};
        }

        juce::AudioProcessor& processor;
    };

    const struct Registration
    {
        Registration()
        {
            HostReports::factory() = [] (juce::AudioProcessor& p) -> std::unique_ptr<HostReports>
            {
                return std::make_unique<Vst3HostReports> (p);
            };
        }
    } registration;
}
