namespace cardo {}
