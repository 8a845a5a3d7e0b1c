#pragma once

#include <juce_events/juce_events.h>
#include <atomic>

// On Linux the VST3 wrapper runs the plug-in's message loop (our timer, the parameter state's timer)
// on a thread of its own while the host calls in from its UI thread, and may destroy the plug-in
// there too. These helpers keep such calls from running alongside the message thread.
namespace HostThreads
{
    // Runs fn with the message thread held between two of its messages; directly when already on it.
    template <typename Fn>
    void callSerialised (Fn&& fn)
    {
        if (juce::MessageManager::existsAndIsCurrentThread()
            || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        {
            fn();
            return;
        }

        const juce::MessageManagerLock lock;
        fn();
    }

    // Runs fn on the message thread and waits for it; directly when already on it. The VST3 wrapper
    // tells the host of a parameter change at once only when it is made there: from any other thread
    // the host keeps showing the old value.
    template <typename Fn>
    void callOnMessageThread (Fn&& fn)
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        if (mm == nullptr || mm->isThisTheMessageThread())
        {
            fn();
            return;
        }

        // Holding the message thread already: it could never take the call.
        if (mm->currentThreadHasLockedMessageManager())
        {
            fn();
            return;
        }

        std::atomic<bool> ran { false };
        auto call = [&fn, &ran]
        {
            ran = true;
            fn();
        };
        mm->callFunctionOnMessageThread ([] (void* c) -> void*
                                         {
                                             (*static_cast<decltype (call)*> (c))();
                                             return nullptr;
                                         },
                                         &call);

        // A message loop that is shutting down takes no more calls.
        if (! ran.load())
            callSerialised (fn);
    }

    // Marks the thread running processBlock, so that a host call arriving inside it is never made to
    // wait for the message thread.
    class ProcessingScope
    {
    public:
        explicit ProcessingScope (std::atomic<juce::Thread::ThreadID>& slotToUse) noexcept : slot (slotToUse)
        {
            slot.store (juce::Thread::getCurrentThreadId());
        }

        ~ProcessingScope() { slot.store (nullptr); }

        static bool isCurrentThread (const std::atomic<juce::Thread::ThreadID>& slot) noexcept
        {
            return slot.load() == juce::Thread::getCurrentThreadId();
        }

    private:
        std::atomic<juce::Thread::ThreadID>& slot;

        JUCE_DECLARE_NON_COPYABLE (ProcessingScope)
    };
}
