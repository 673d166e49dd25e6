// Not built yet: the terminal backend is wired in here.
int main() { return 1; }
