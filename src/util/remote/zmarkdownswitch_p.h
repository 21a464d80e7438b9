#pragma once

// The switches' keys in the configuration centre, below the common prefix.
constexpr char LocalMarkdownKey[] = "zmarkdown/enableardomarkdown";
constexpr char CloudMarkdownKey[] = "zmarkdown/enableardocloudmarkdown";
