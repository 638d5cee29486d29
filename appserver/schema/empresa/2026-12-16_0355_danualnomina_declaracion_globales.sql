-- The formulas of the annual tax declaration: one expression per formula number (10001 to
-- 10102 as the client writes them), read and saved whole by the declaration formulas screen.

CREATE TABLE DECLARA_GLOBAL (
    GL_CODIGO INTEGER NOT NULL PRIMARY KEY,
    GL_FORMULA VARCHAR(255)
);
