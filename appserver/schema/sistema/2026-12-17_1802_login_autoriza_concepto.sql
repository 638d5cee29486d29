-- The user whose password the session's own login check verified for the authorization of
-- payroll concept changes (0: none yet). Only the server writes it; the approval of a concept
-- version accepts no other authorizer.

ALTER TABLE SESION ADD COLUMN SE_AUTORIZA INTEGER NOT NULL DEFAULT 0;
