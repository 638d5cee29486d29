TEST(Nada, nada) {}
