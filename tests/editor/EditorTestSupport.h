/*
 * Shared helpers for the editor tests. OpenEditor owns a processor and its editor and closes them
 * in the host's order. eventAt and Gesture build and deliver mouse events by hand, in the order
 * JUCE delivers them. The free functions read a parameter's default in real units, name the newest
 * undo step, and search the component tree.
 */
#pragma once

#include <gtest/gtest.h>

#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"
#include "support/ProcessorFixture.h"
#include "ui/Skin.h"
#include "ui/UndoNames.h"

namespace editortest
{
    // An editor on its own processor, closed the way the host wrapper closes it.
    struct OpenEditor
    {
        OpenEditor()
        {
            editor.reset (dynamic_cast<VelmTorvalEditor*> (processor.createEditorIfNeeded()));
        }

        // First the processor is told, then the editor is deleted. The global skinIndex is then
        // set back to 1, so a skin chosen in one test does not carry into the next.
        ~OpenEditor()
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
            velm::torval::ui::skinIndex = 1;
        }

        VelmTorvalEditor& ed() { return *editor; }

        // The processor is declared first, so it outlives the editor member.
        TorvalProcessor processor;
        std::unique_ptr<VelmTorvalEditor> editor;
    };

    inline juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods,
                                     juce::Point<float> downPos, juce::Time time, bool dragged = false)
    {
        // The event and its originator are both c, with default pressure, orientation, rotation
        // and tilt, and a click count of 1.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &c, &c, time, downPos, time, 1, dragged);
    }

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

    // Drives a press, drags and release through a control and then the editor's listener, in the
    // order JUCE delivers them (the component first, then the mouse listeners above it).
    struct Gesture
    {
        Gesture (VelmTorvalEditor& e, juce::Component& c, juce::Point<float> at, juce::ModifierKeys m = left)
            : editor (e), control (c), start (at), mods (m)
        {
            // The clock is static, so each new Gesture starts 1000 ms after the last one and press
            // times always increase across gestures.
            static juce::int64 clock = 1'000'000;
            time = juce::Time (clock += 1000);
            const auto down = eventAt (control, start, mods, start, time);
            control.mouseDown (down);
            editor.mouseDown (down);
        }

        void dragTo (juce::Point<float> to)
        {
            time = time + juce::RelativeTime::milliseconds (20);
            // A drag goes to the control only. The editor sees just the press and the release.
            control.mouseDrag (eventAt (control, to, mods, start, time, true));
            last = to;
        }

        void release()
        {
            time = time + juce::RelativeTime::milliseconds (20);
            const auto up = eventAt (control, last, mods, start, time, last != start); // a release carries its button
            control.mouseUp (up);
            editor.mouseUp (up);
        }

        VelmTorvalEditor& editor;
        juce::Component& control;
        // last starts at start, so a release with no drag lands on the press point and is not
        // marked as dragged.
        juce::Point<float> start, last { start };
        juce::ModifierKeys mods;
        juce::Time time;
    };

    inline float defaultValue (TorvalProcessor& p, const juce::String& id)
    {
        auto* param = p.apvts.getParameter (id);
        // The parameter's normalised default is converted to its real range.
        return param->convertFrom0to1 (param->getDefaultValue());
    }

    inline juce::String newestLabel (TorvalProcessor& p)
    {
        return velm::torval::ui::transactionLabel (p.undoManager.getUndoDescription());
    }

    // Every descendant of a component that is of type T.
    template <typename T>
    std::vector<T*> findAll (juce::Component& root)
    {
        std::vector<T*> found;
        // A std::function lets the lambda call itself. The walk is depth first and includes root.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* t = dynamic_cast<T*> (&c))
                found.push_back (t);
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (root);
        return found;
    }

    // The knob of a parameter on the DETAIL page.
    inline velm::torval::ui::Knob& knobFor (VelmTorvalEditor& e, const juce::String& id)
    {
        for (auto* k : findAll<velm::torval::ui::Knob> (e.detailPage))
            if (k->getProperties()["velmParam"].toString() == id)
                return *k;
        // Throwing instead of returning makes a missing knob fail the test at once.
        throw std::runtime_error ("no knob for " + id.toStdString());
    }
}
