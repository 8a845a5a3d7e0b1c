#include "processor/TorvalProcessor.h"

void TorvalProcessor::stopAuditioning()
{
}
