/*
 * Feeds damaged state blocks into setStateInformation. The fixture builds a reference block from a
 * changed source processor, plus a copy without the MIDI map. It also prepares a target with its
 * own values, identity and history, and stores a snapshot of it as the baseline. Rejection tests
 * require the target to match the baseline exactly. The mutation test only requires expectSane:
 * every parameter finite and within 0..1 normalised, the genre within 0..5, and the program inside
 * the list.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"

#include <cmath>

namespace
{
    // A processor in a state of its own (moved parameters, identity, undo history) that
    // rejected blobs must leave exactly as it is.
    struct StateFuzz : public ::testing::Test
    {
        void SetUp() override
        {
            TorvalProcessor source;
            // The source and the target are changed with different arguments, so that loading the
            // source's values would show up against the target's baseline.
            moveEveryParameter (source, 11);
            source.genreIndex = 4;
            source.currentProgram = 30;
            source.presetName = "Source";
            source.getStateInformation (reference);
            // Restoring a MIDI map rewrites its file; most mutations leave it out to stay quick.
            withoutMidi = hostStateOf (*source.copyPresetState().createXml());

            moveEveryParameter (target, 12);
            target.presetName = "Target";
            target.genreIndex = 2;
            target.currentProgram = 5;
            // copyState flushes pending values, so the baseline matches what later snapshots of an
            // untouched target record.
            target.apvts.copyState();
            baseline = StateSnapshot::of (target);
        }

        void expectRejected (const void* data, size_t size, const juce::String& what)
        {
            target.setStateInformation (data, (int) size);
            EXPECT_TRUE (StateSnapshot::of (target) == baseline) << what;
        }

        void expectRejected (const juce::MemoryBlock& block, const juce::String& what)
        {
            expectRejected (block.getData(), block.getSize(), what);
        }

        void expectSane (const juce::String& what)
        {
            for (auto* param : target.getParameters())
            {
                const auto id = dynamic_cast<juce::RangedAudioParameter*> (param)->getParameterID();
                const auto raw = getParam (target, id);
                ASSERT_TRUE (std::isfinite (raw)) << id << " after " << what;
                ASSERT_TRUE (param->getValue() >= 0.0f && param->getValue() <= 1.0f) << id << " after " << what;
            }
            ASSERT_GE (target.genreIndex.load(), 0);
            ASSERT_LE (target.genreIndex.load(), 5);
            ASSERT_GE (target.getCurrentProgram(), 0);
            ASSERT_LT (target.getCurrentProgram(), target.getNumPrograms());
        }

        // Lets a test choose any magic and declared length regardless of the text that follows.
        // Passing terminate false drops the trailing zero.
        static juce::MemoryBlock withHeader (juce::uint32 magic, juce::uint32 length, const juce::String& text, bool terminate = true)
        {
            juce::MemoryOutputStream out;
            out.writeInt ((int) magic);
            out.writeInt ((int) length);
            out << text;
            if (terminate)
                out.writeByte (0);
            return out.getMemoryBlock();
        }

        static juce::String textOf (const juce::MemoryBlock& block)
        {
            // Skips the 8 header bytes and reads up to the first zero byte.
            return juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (block.getData()) + 8));
        }

        juce::String referenceText() const { return textOf (reference); }

        TorvalProcessor target;
        juce::MemoryBlock reference, withoutMidi;
        StateSnapshot baseline;
    };

    constexpr juce::uint32 magic = 0x21324356;
}

TEST_F (StateFuzz, MalformedHeadersChangeNothing)
{
    const auto text = referenceText();
    const auto n = (juce::uint32) text.getNumBytesAsUTF8();
    struct Case { juce::String what; juce::MemoryBlock block; };
    // The cases are: nothing at all, only the 8-byte header, the magic byte-swapped or off by one,
    // and length fields of 0, 0xffffffff and 0x80000000, which read as -1 and the most negative
    // value when taken as an int. The last case declares 1 text byte but supplies none and no
    // terminator.
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (reference.getData(), 8) },
        { "reversed magic", withHeader (juce::ByteOrder::swap (magic), n, text) },
        { "other magic", withHeader (magic + 1, n, text) },
        { "zero length", withHeader (magic, 0, text) },
        { "negative length", withHeader (magic, 0xffffffffu, text) },
        { "most negative length", withHeader (magic, 0x80000000u, text) },
        { "header only", withHeader (magic, 1, {}, false) },
    };
    expectRejected (nullptr, 0, "null");
    for (const auto& c : cases)
        expectRejected (c.block, c.what);

    // The declared length covers a leading zero, so the text read after the header is empty and
    // must be refused.
    juce::MemoryOutputStream zeroFirst;
    zeroFirst.writeInt ((int) magic);
    zeroFirst.writeInt ((int) n + 1);
    zeroFirst.writeByte (0);
    zeroFirst << text;
    expectRejected (zeroFirst.getData(), zeroFirst.getDataSize(), "text starts with 0");
}

TEST_F (StateFuzz, EveryTruncationChangesNothing)
{
    // Every prefix from 0 bytes up to all but the last two bytes must be refused.
    const auto* bytes = static_cast<const char*> (reference.getData());

    // Only the final 0 may go: the text is complete without it.
    for (size_t size = 0; size + 1 < reference.getSize(); ++size)
    {
        // A copy of exactly the bytes handed over, so that reading past them is caught by tools.
        juce::HeapBlock<char> cut (size == 0 ? 1 : size);
        // A zero-byte cut still allocates one byte, so get() has storage to point at while the
        // size passed on stays 0.
        std::memcpy (cut.get(), bytes, size);
        expectRejected (cut.get(), size, "cut at " + juce::String ((int) size));
    }
}

TEST_F (StateFuzz, OversizedLengthReadsOnlyTheBytesPresent)
{
    auto block = reference;
    // Declares a length far beyond the data and removes the terminator. The loader must stop at
    // the bytes actually present and still accept the complete document, as the Source identity
    // shows.
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    block.setSize (block.getSize() - 1); // no terminating 0 either

    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (target.presetName, "Source");
    EXPECT_EQ (target.genreIndex.load(), 4);
    expectSane ("oversized length");
}

TEST_F (StateFuzz, RandomBlobsChangeNothing)
{
    // A fixed seed makes every blob reproducible, so a failing iteration can be rerun.
    juce::Random rng (2024);
    for (int i = 0; i < 4000; ++i)
    {
        juce::MemoryBlock block ((size_t) rng.nextInt (600));
        rng.fillBitsRandomly (block.getData(), block.getSize());
        // Half of the blobs that are at least 8 bytes long get the correct magic and a length
        // under 1000, so they pass the header check and reach the parser.
        if (i % 2 == 0 && block.getSize() >= 8)
        {
            // Plausible header in front of random bytes.
            static_cast<juce::uint32*> (block.getData())[0] = juce::ByteOrder::swapIfBigEndian (magic);
            static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) rng.nextInt (1000));
        }
        expectRejected (block, "random blob " + juce::String (i));
    }
}

TEST_F (StateFuzz, MutatedStatesNeverLeaveANonFiniteParameter)
{
    juce::Random rng (77);
    const char* numbers[] = { "nan", "-nan", "inf", "-inf", "1e999", "-1e999", "1e38", "abc", "", "0x10", "--1" };

    for (int i = 0; i < 6000; ++i)
    {
        // Every tenth iteration uses the full reference with its MIDI map. The rest use the
        // lighter copy.
        const auto& original = i % 10 == 0 ? reference : withoutMidi;
        juce::MemoryBlock block;
        if (i % 3 == 0)
        {
            // Replace some values by odd numbers, keeping the document well formed.
            auto mutated = textOf (original);
            for (int k = 0, n = 1 + rng.nextInt (6); k < n; ++k)
            {
                // Searches forward from a random position for the next value attribute. Adding 7
                // skips the characters of value=" so that only the number between the quotes is
                // replaced.
                auto at = mutated.indexOf (rng.nextInt (mutated.length()), "value=\"");
                if (at < 0)
                    continue;
                at += 7;
                const auto end = mutated.indexOfChar (at, '"');
                mutated = mutated.replaceSection (at, end - at, numbers[rng.nextInt ((int) std::size (numbers))]);
            }
            block = withHeader (magic, (juce::uint32) mutated.getNumBytesAsUTF8(), mutated);
        }
        else
        {
            // Overwrite, insert or delete a few bytes anywhere, the header included.
            block = original;
            for (int k = 0, n = 1 + rng.nextInt (8); k < n; ++k)
            {
                // Positions are drawn across the whole current block, so the header can be damaged
                // as well as the text.
                const auto pos = (size_t) rng.nextInt ((int) block.getSize());
                const auto byte = (char) rng.nextInt (256);
                switch (rng.nextInt (3))
                {
                    case 0: static_cast<char*> (block.getData())[pos] = byte; break;
                    case 1: block.insert (&byte, 1, pos); break;
                    default: block.removeSection (pos, 1); break;
                }
            }
        }

        target.setStateInformation (block.getData(), (int) block.getSize());
        expectSane ("mutation " + juce::String (i));
        // expectSane's ASSERTs only leave that helper, so the loop stops here instead of repeating
        // a fatal failure thousands of times.
        if (HasFatalFailure())
            return;
    }
}

TEST_F (StateFuzz, DeeplyNestedDocumentsAreRefusedBeforeTheParserRecursesIntoThem)
{
    juce::MemoryOutputStream text;
    text << "<PARAMS>";
    // 200000 nested open tags, closed in order, make a well-formed document deep enough that
    // recursive parsing could exhaust the stack. The target must stay at its baseline.
    for (int i = 0; i < 200000; ++i)
        text << "<a>";
    for (int i = 0; i < 200000; ++i)
        text << "</a>";
    text << "</PARAMS>";
    const auto s = text.toString();
    expectRejected (withHeader (magic, (juce::uint32) s.getNumBytesAsUTF8(), s), "deep nesting");
}
