-- System module: the rights of each user group on the additional-data groups of the company's
-- employee record (GRUPO_AD), one row per group and additional group, with a row key of its own
-- (LLAVE) by which the rights editor numbers its nodes.

CREATE TABLE ACCESO_AD (
    GR_CODIGO INTEGER NOT NULL,
    GX_CODIGO VARCHAR(6) NOT NULL,
    LLAVE INTEGER NOT NULL DEFAULT 0,
    GX_DERECHO INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (GR_CODIGO, GX_CODIGO)
);

CREATE UNIQUE INDEX XAK_ACCESO_AD_LLAVE ON ACCESO_AD (LLAVE);
