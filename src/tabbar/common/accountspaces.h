#pragma once

/// Whether the government-affairs space is offered to the account signed in now: one that holds the government
/// resources, unless its tab was turned off in the configuration centre.
bool isGovAffairsSpaceAllowed();
/// Whether the medical space is offered to the account signed in now: a company account only.
bool isCuravelSpaceAllowed();
