#include "VelmTorvalEditor.h"

#include "BinaryData.h"
#include "processor/TorvalProcessor.h"

VelmTorvalEditor::VelmTorvalEditor (TorvalProcessor& p)
    : AudioProcessorEditor (p),
      titleTypeface (juce::Typeface::createSystemTypefaceFor (BinaryData::SyncopateBold_ttf,
                                                              (size_t) BinaryData::SyncopateBold_ttfSize))
{
    setSize (canvasWidth, canvasHeight);
}

void VelmTorvalEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff151513));
    g.setColour (juce::Colour (0xffefeee9));
    g.setFont (juce::Font (titleTypeface).withHeight (48.0f));
    g.drawText ("VELM TORVAL", getLocalBounds(), juce::Justification::centred, false);
}
