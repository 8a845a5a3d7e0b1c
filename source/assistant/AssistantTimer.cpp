#include "processor/TorvalProcessor.h"

void TorvalProcessor::timerCallback()
{
}
