-- The company's global settings: one text per setting number (1 to 345 and 2001 to 2081),
-- with the user and the time (BIGINT milliseconds since 1970-01-01 UTC) of its last change;
-- a setting without a row has no value. The descriptions of the global variables are rows
-- 0 to 13 of GLOBAL_DESCRIP.

CREATE TABLE GLOBALES (
    GL_CODIGO INTEGER NOT NULL PRIMARY KEY,
    GL_FORMULA TEXT NOT NULL,
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    GL_CAPTURA BIGINT
);

CREATE TABLE GLOBAL_DESCRIP (
    GD_RENGLON SMALLINT NOT NULL PRIMARY KEY,
    GD_CODIGO INTEGER NOT NULL,
    GD_DESCRIP VARCHAR(255) NOT NULL
);
