-- The tools and work items delivered to the employees: one row per delivery, kept while the
-- employee holds the tool (KT_ACTIVO 'S') and after its return (return date and reason).

CREATE TABLE KAR_TOOL (
    CB_CODIGO INTEGER NOT NULL,
    TO_CODIGO VARCHAR(6) NOT NULL,
    KT_FEC_INI DATE NOT NULL,
    KT_REFEREN VARCHAR(8) NOT NULL DEFAULT '',
    KT_TALLA VARCHAR(6),
    KT_COMENTA VARCHAR(40),
    KT_ACTIVO VARCHAR(1) NOT NULL DEFAULT 'S',
    KT_FEC_FIN DATE,
    KT_MOT_FIN VARCHAR(6),
    US_CODIGO INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (CB_CODIGO, TO_CODIGO, KT_FEC_INI, KT_REFEREN)
);
