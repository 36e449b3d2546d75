#pragma once
// The minutes of the contracts back end ("procese_verbale.php" and the
// minutes module library "module_pv.php"), installed after the contracts
// sample's own handlers so these answer in their place.
class SamplePlatform;

void installProceseVerbale(SamplePlatform &p);
