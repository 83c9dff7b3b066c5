# wayland-scanner names an argument of the layer shell's get_layer_surface "namespace", which
# C++ takes for its keyword: the header that C++ includes calls it name_space.
file(READ ${HEADER} text)
string(REPLACE "const char *namespace)" "const char *name_space)" text "${text}")
string(REPLACE "layer, namespace)" "layer, name_space)" text "${text}")
file(WRITE ${HEADER} "${text}")
