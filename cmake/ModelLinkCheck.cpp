// Built from every object file of the model library, linked whole, and a generated file that
// includes every model header, against nothing above the engine base: the program only has
// to build, which it cannot when model code needs a header or a symbol of the views, the
// scene graph, drawing, UI or audio.
int main() { return 0; }
