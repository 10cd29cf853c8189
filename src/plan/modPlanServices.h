#pragma once

// What the installation plan provides to the modules below it, installed by
// the program at start-up: the File Cabinet step of the add-on database adds
// files to an add-on's cabinet archive through the plan.
void InstallationPlan_Services_Install();
