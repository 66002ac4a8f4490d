// A library without DllInit: not one of the editor's plug-ins.

extern "C" {

__attribute__((visibility("default"))) int Answer()
{
    return 42;
}

} // extern "C"
