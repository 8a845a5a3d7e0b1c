/*
 * Moves one module's parameter values between the processor and an XML template file.
 * makeTemplateXml reads each of the module's ids into "PARAM" children under a root that carries
 * the module's name. readTemplateFile parses a file through userfiles::readXmlFile and accepts it
 * only when the root tag, the module attribute and at least one parameter id all match.
 * applyTemplateFile and writeTemplateFile wrap these two functions and put any failure into
 * processor.statusMessage.
 */
#include "TemplateFiles.h"

#include "presets/UserFiles.h"
#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"

namespace velm::torval::templates
{
    namespace
    {
        const char* const rootTag = "VELMTORVAL_TEMPLATE";
    }

    std::unique_ptr<juce::XmlElement> makeTemplateXml (TorvalProcessor& processor, int module)
    {
        auto root = std::make_unique<juce::XmlElement> (rootTag);
        // moduleNames is indexed with module as given, so callers must pass a valid module index.
        // The same precondition holds for readTemplateFile and writeTemplateFile.
        root->setAttribute ("module", moduleNames[module]);
        for (const auto& id : moduleParamIds (module))
        {
            auto* raw = processor.apvts.getRawParameterValue (id);
            // An id that the state has no value for is left out of the file, so the template
            // simply holds fewer "PARAM" elements.
            if (raw == nullptr)
                continue;

            // The parameter's own value where it has one: the state's copy of an untouched default
            // went through the normalised range (30 ms reads 29.999998).
            auto value = raw->load();
            // Only float parameters take this path. Every other kind keeps the raw atomic value it
            // had when loaded.
            if (auto* floatParam = dynamic_cast<juce::AudioParameterFloat*> (processor.apvts.getParameter (id)))
                value = floatParam->get();

            auto* param = root->createNewChildElement ("PARAM");
            param->setAttribute ("id", id);
            param->setAttribute ("value", (double) value); // JUCE's serialiseDouble: 0.7f -> 0.699999988079071
        }
        return root;
    }

    std::optional<std::vector<ParamValue>> readTemplateFile (const juce::File& file, int module, juce::String& problem)
    {
        const juce::String moduleName (moduleNames[module]);
        const auto name = file.getFileNameWithoutExtension();

        const auto xml = userfiles::readXmlFile (file);
        if (xml == nullptr)
        {
            problem = moduleName + ": the template " + name + " could not be read; nothing changed";
            return std::nullopt;
        }

        std::vector<ParamValue> values;
        bool anyOfThisModule = false;
        // Every "PARAM" child is kept, including ids that belong to other modules. Which of these
        // values apply is left to applyModuleValues.
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        {
            const auto id = param->getStringAttribute ("id");
            // A single matching id is enough. For example, a file with one of this module's ids
            // and ten foreign ones passes the check, and all eleven pairs are returned.
            anyOfThisModule = anyOfThisModule || moduleParamIds (module).contains (id);
            values.push_back ({ id, (float) param->getDoubleAttribute ("value") });
        }

        // The check runs after the values have been collected. Three different failures (wrong
        // root, wrong module, no matching id) all lead to the same message.
        if (! xml->hasTagName (rootTag) || xml->getStringAttribute ("module") != moduleName || ! anyOfThisModule)
        {
            problem = moduleName + ": " + name + " is not a template of the " + moduleName + "; nothing changed";
            return std::nullopt;
        }

        return values;
    }

    bool applyTemplateFile (TorvalProcessor& processor, int module, const juce::File& file)
    {
        juce::String problem;
        const auto values = readTemplateFile (file, module, problem);
        if (! values)
        {
            processor.statusMessage = problem;
            return false;
        }

        // The file name without its extension becomes the name passed to applyModuleValues, the
        // same way a factory row passes its own name.
        processor.applyModuleValues (module, *values, file.getFileNameWithoutExtension());
        return true;
    }

    bool writeTemplateFile (TorvalProcessor& processor, int module, const juce::File& target)
    {
        // The XML built from the current values is written straight away. The temporary unique_ptr
        // lives until the end of the statement, so the reference stays valid for the whole write.
        const auto result = userfiles::writeXmlFile (*makeTemplateXml (processor, module), target);
        if (result.failed())
            processor.statusMessage = juce::String (moduleNames[module]) + ": the template could not be saved: "
                                    + result.getErrorMessage();
        return result.wasOk();
    }
}
