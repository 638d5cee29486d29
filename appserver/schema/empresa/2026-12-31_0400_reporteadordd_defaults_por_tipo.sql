-- The default items of a new report of a main table (EN_CODIGO) come in three kinds (TIPO: 1 an
-- order, 2 a column, 3 a filter), each kind in its own order (RD_ORDEN). A default may be a field
-- of a table related to the main one (RD_ENTIDAD, the field's table; NULL for the main table's
-- own). The rows kept so far are the main tables' default columns.

CREATE TABLE R_DEFAULT_TIPO (
    EN_CODIGO INTEGER NOT NULL,
    TIPO SMALLINT NOT NULL DEFAULT 2,
    RD_ORDEN SMALLINT NOT NULL,
    RD_ENTIDAD INTEGER,
    AT_CAMPO VARCHAR(30) NOT NULL,
    PRIMARY KEY (EN_CODIGO, TIPO, RD_ORDEN),
    CONSTRAINT FK_R_DEFAULT_R_ENTIDAD FOREIGN KEY (EN_CODIGO) REFERENCES R_ENTIDAD (EN_CODIGO)
        ON DELETE CASCADE
);

INSERT INTO R_DEFAULT_TIPO (EN_CODIGO, TIPO, RD_ORDEN, RD_ENTIDAD, AT_CAMPO)
    SELECT EN_CODIGO, 2, RD_ORDEN, EN_CODIGO, AT_CAMPO FROM R_DEFAULT;

DROP TABLE R_DEFAULT;

ALTER TABLE R_DEFAULT_TIPO RENAME TO R_DEFAULT;
