#include "ViewBackdrop.h"

#include <vector>

#include "ui/Skin.h"

namespace velm::torval::ui
{
    bool viewBackdropCaches = true;

    namespace
    {
        // From a child's coordinates to its parent's, as JUCE places a child.
        juce::AffineTransform toParent (const juce::Component& child)
        {
            return juce::AffineTransform::translation ((float) child.getX(), (float) child.getY())
                .followedBy (child.getTransform());
        }

        // From the view's coordinates to those of its top-level component.
        juce::AffineTransform toTopLevel (const juce::Component& view)
        {
            auto t = juce::AffineTransform();
            for (auto* c = &view; c->getParentComponent() != nullptr; c = c->getParentComponent())
                t = t.followedBy (toParent (*c));
            return t;
        }

        bool samePlace (const juce::AffineTransform& a, const juce::AffineTransform& b)
        {
            return a.mat00 == b.mat00 && a.mat01 == b.mat01 && a.mat02 == b.mat02
                && a.mat10 == b.mat10 && a.mat11 == b.mat11 && a.mat12 == b.mat12;
        }
    }

    void paintWhatLiesUnder (juce::Component& view, juce::Graphics& g)
    {
        // The path from the top-level component down to the view.
        std::vector<juce::Component*> path;
        for (auto* c = &view; c != nullptr; c = c->getParentComponent())
            path.insert (path.begin(), c);

        // toView[i]: from path[i]'s coordinates to the view's.
        std::vector<juce::AffineTransform> fromView (path.size()), toView (path.size());
        for (size_t i = path.size() - 1; i-- > 0;)
        {
            fromView[i] = fromView[i + 1].followedBy (toParent (*path[i + 1]));
            toView[i] = fromView[i].inverted();
        }

        const auto viewArea = view.getLocalBounds().toFloat();
        for (size_t i = 0; i + 1 < path.size(); ++i)
        {
            auto& ancestor = *path[i];
            {
                juce::Graphics::ScopedSaveState saved (g);
                g.addTransform (toView[i]);
                ancestor.paint (g);
            }

            // Siblings below the next component on the path that reach into the view's area.
            const auto areaInAncestor = viewArea.transformedBy (fromView[i]);
            for (auto* child : ancestor.getChildren())
            {
                if (child == path[i + 1])
                    break;
                if (! child->isVisible())
                    continue;
                const auto childArea = child->getLocalBounds().toFloat().transformedBy (toParent (*child));
                if (! childArea.intersects (areaInAncestor))
                    continue;
                juce::Graphics::ScopedSaveState saved (g);
                g.addTransform (toParent (*child).followedBy (toView[i]));
                child->paintEntireComponent (g, false);
            }
        }
    }

    void ViewBackdrop::updateOpacity (juce::Component& view)
    {
        view.setOpaque (viewBackdropCaches && view.getAlpha() >= 1.0f);
    }

    void ViewBackdrop::draw (juce::Component& view, juce::Graphics& g, const std::function<void (juce::Graphics&)>& drawOwn,
                             juce::int64 ownKey)
    {
        const int w = view.getWidth(), h = view.getHeight();
        if (w <= 0 || h <= 0)
            return;

        // Transparent: JUCE has painted what lies under it.
        if (! view.isOpaque())
        {
            drawOwn (g);
            return;
        }

        // Only where the image lands pixel for pixel; a scaled context draws the layer directly.
        if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        {
            paintWhatLiesUnder (view, g);
            drawOwn (g);
            return;
        }

        const auto where = toTopLevel (view);
        if (image.getWidth() != w || image.getHeight() != h || palette != &currentPalette() || key != ownKey
            || ! samePlace (place, where))
        {
            image = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
            {
                juce::Graphics ig (image);
                paintWhatLiesUnder (view, ig);
                drawOwn (ig);
            }

            // Over an opaque canvas the layer is opaque: kept without alpha it is copied, not blended.
            bool opaque = true;
            {
                const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
                for (int y = 0; y < h && opaque; ++y)
                    for (int x = 0; x < w && opaque; ++x)
                        opaque = pixels.getPixelColour (x, y).getAlpha() == 0xff;
            }
            if (opaque)
                image = image.convertedToFormat (juce::Image::RGB);

            place = where;
            palette = &currentPalette();
            key = ownKey;
        }

        g.drawImageAt (image, 0, 0);
    }
}
