#pragma once

// The install wizard's A.I. Traffic page lists an add-on's flight plans
// through the AI traffic module's presenter: installs the factory that makes
// one presenter per page (usage inside the wizard).
void AITrafficPresentation_Services_Install();
