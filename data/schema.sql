-- Morvatrainer database schema.
-- Every table of every subsystem. The question bank, the exam tables, the
-- per-kind answer state and the persistent user data all live in one file.
-- Flags hold 0 or 1. "NA" in a text column means none.

-- ---------------------------------------------------------------------------
-- Question bank
-- ---------------------------------------------------------------------------

-- The question bank: one row per question, with its text, kind code, category, difficulty, exhibit and explanation.
CREATE TABLE IF NOT EXISTS Questions (
    QId         INTEGER PRIMARY KEY,
    QName       TEXT NOT NULL DEFAULT 'NA',
    DiffLevel   TEXT NOT NULL DEFAULT 'NA',
    QType       TEXT NOT NULL DEFAULT 'NA',
    ExhibitPath TEXT NOT NULL DEFAULT 'NA',
    Expln       TEXT NOT NULL DEFAULT 'NA',
    CatInd      INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_Questions_CatInd ON Questions (CatInd);

-- Question categories, used for the custom question list and the per-category scores.
CREATE TABLE IF NOT EXISTS Categories (
    "Index" INTEGER PRIMARY KEY,
    CatName TEXT NOT NULL DEFAULT 'NA'
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Categories_CatName ON Categories (CatName);

-- Answer options of single-choice and multiple-choice questions, numbered by "Index" within the question.
CREATE TABLE IF NOT EXISTS Answers (
    QId        INTEGER NOT NULL,
    "Index"    INTEGER NOT NULL,
    Answer     TEXT,
    CorrectAns INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Answers_QId_Index ON Answers (QId, "Index");
-- The correct options alone: grading and the review list read them for a whole exam.
CREATE INDEX IF NOT EXISTS ix_Answers_correct ON Answers (QId, "Index") WHERE CorrectAns = 1;

-- HTML explanation page of a question, a path below the program folder.
CREATE TABLE IF NOT EXISTS tblhtmlfilepath (
    Qid      INTEGER NOT NULL,
    HtmlPath TEXT NOT NULL DEFAULT 'NA'
);
CREATE INDEX IF NOT EXISTS ix_tblhtmlfilepath_Qid ON tblhtmlfilepath (Qid);

-- ---------------------------------------------------------------------------
-- Users, configuration, font size, bookmarks, custom list, saved results
-- ---------------------------------------------------------------------------

-- Registered users: login name, full name, e-mail and phone.
CREATE TABLE IF NOT EXISTS "User" (
    Uname TEXT NOT NULL COLLATE NOCASE,
    Name  TEXT,
    Email TEXT NOT NULL DEFAULT 'NA',
    Phone TEXT NOT NULL DEFAULT 'NA'
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_User_Uname ON "User" (Uname COLLATE NOCASE);

-- The exam configuration row ("Index" = 1).
CREATE TABLE IF NOT EXISTS AdminConfig (
    "Index"        INTEGER PRIMARY KEY,
    ExamName       TEXT,
    Etype          TEXT,
    NofQues        INTEGER,
    PassPercentage INTEGER,
    MaxScore       INTEGER,
    MaxTime        INTEGER,
    LearnMode      INTEGER NOT NULL DEFAULT 0,
    ExamMode       INTEGER NOT NULL DEFAULT 0,
    SimulatorMode  INTEGER NOT NULL DEFAULT 0,
    BeginScore     INTEGER,
    IntScore       INTEGER,
    ExpScore       INTEGER,
    Previous       INTEGER NOT NULL DEFAULT 0,
    Review         INTEGER NOT NULL DEFAULT 0,
    Exams          INTEGER
);

-- The default exam configuration row ("Index" = 1), restored by Show Default.
CREATE TABLE IF NOT EXISTS AdminDef (
    "Index"           INTEGER PRIMARY KEY,
    ExamNameDef       TEXT,
    EtypeDef          TEXT,
    NofQuesDef        INTEGER,
    PassPercentageDef INTEGER,
    MaxScoreDef       INTEGER,
    MaxTimeDef        INTEGER,
    LearnModeDef      INTEGER NOT NULL DEFAULT 0,
    ExamModeDef       INTEGER NOT NULL DEFAULT 0,
    SimulatorModeDef  INTEGER NOT NULL DEFAULT 0,
    BeginScoreDef     INTEGER,
    IntScoreDef       INTEGER,
    ExpScoreDef       INTEGER,
    PreviousDef       INTEGER NOT NULL DEFAULT 0,
    ReviewDef         INTEGER NOT NULL DEFAULT 0,
    ExamsDef          INTEGER
);

-- The one-row text size of question and answer text in the exam window.
CREATE TABLE IF NOT EXISTS user_font (
    font_size INTEGER NOT NULL
);

-- Learn-mode bookmarks, shared by all users and kept until removed.
CREATE TABLE IF NOT EXISTS BookMark (
    QId     INTEGER NOT NULL,
    Deleted INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_BookMark_QId ON BookMark (QId);

-- Exam-mode bookmarks of the running exam, emptied when the exam ends.
CREATE TABLE IF NOT EXISTS BookMarkExam (
    QId INTEGER NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_BookMarkExam_QId ON BookMarkExam (QId);

-- The custom question list: the questions of the categories the candidate ticked.
CREATE TABLE IF NOT EXISTS Cust_Ques (
    Qid    INTEGER NOT NULL,
    catind INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Cust_Ques_Qid ON Cust_Ques (Qid);

-- One summary row per saved result file.
CREATE TABLE IF NOT EXISTS ResultsBrief (
    "Index"       INTEGER PRIMARY KEY,
    CandidateName TEXT,
    UserName      TEXT,
    ExamName      TEXT,
    ExDate        TEXT,
    ExTime        TEXT,
    Score         INTEGER,
    PassScore     INTEGER,
    MaxScore      INTEGER,
    Percentage    INTEGER,
    Result        TEXT,
    FileName      TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ResultsBrief_FileName ON ResultsBrief (FileName);
-- The saved-results list matches the user name without regard to case.
CREATE INDEX IF NOT EXISTS ix_ResultsBrief_UserName_NoCase ON ResultsBrief (UserName COLLATE NOCASE);

-- ---------------------------------------------------------------------------
-- Exam tables (one exam at a time)
-- ---------------------------------------------------------------------------

-- The exam question list: position, question, difficulty and the attempted, incorrect and bookmarked flags.
CREATE TABLE IF NOT EXISTS QuestIds (
    "Index"    INTEGER PRIMARY KEY,
    QId        INTEGER NOT NULL,
    DiffLvl    TEXT,
    Attempted  INTEGER NOT NULL DEFAULT 0,
    Incorrect  INTEGER NOT NULL DEFAULT 0,
    Bookmarked INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_QuestIds_QId ON QuestIds (QId);

-- Display order of the answer options of every choice question of the exam ("Index" runs over the whole exam).
CREATE TABLE IF NOT EXISTS AnsIds (
    "Index" INTEGER PRIMARY KEY,
    AnsId   INTEGER NOT NULL,
    Qid     INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_AnsIds_Qid_AnsId ON AnsIds (Qid, AnsId);

-- Chosen answers of single-choice and multiple-choice questions, one row per chosen option.
CREATE TABLE IF NOT EXISTS AnsSelected (
    QId    INTEGER NOT NULL,
    Answer INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_AnsSelected_QId_Answer ON AnsSelected (QId, Answer);

-- ---------------------------------------------------------------------------
-- Drag-and-drop questions
-- ---------------------------------------------------------------------------

-- Text drag-and-drop: one row per answer tile and blank, with the dropped answer and the stored tile order.
CREATE TABLE IF NOT EXISTS dragdroptype (
    QID            INTEGER NOT NULL,
    AnsSrNo        INTEGER NOT NULL,
    Answer         TEXT,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    AnsRnd         INTEGER DEFAULT 0,
    dispcoranssrno INTEGER NOT NULL DEFAULT 0,
    AnsCtlVisible  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_dragdroptype_QID_AnsSrNo ON dragdroptype (QID, AnsSrNo);
-- The few rows that hold a tile order, which every save of the kind clears.
CREATE INDEX IF NOT EXISTS ix_dragdroptype_AnsRnd ON dragdroptype (AnsRnd) WHERE AnsRnd <> 0;
-- The rows that hold a placement: an exam start clears them, at the cost of the exam.
CREATE INDEX IF NOT EXISTS ix_dragdroptype_AnsSel ON dragdroptype (AnsSel) WHERE AnsSel <> 0;

-- Picture drag-and-drop: one row per answer and placeholder, with the placed answer and the stored answer order.
CREATE TABLE IF NOT EXISTS DragDropType1 (
    QID            INTEGER NOT NULL,
    AnsSrNo        INTEGER NOT NULL,
    Answer         TEXT,
    AnsCtlVisible  INTEGER NOT NULL DEFAULT 0,
    Dispcoranssrno INTEGER NOT NULL DEFAULT 0,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    AnsRnd         INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_DragDropType1_QID_AnsSrNo ON DragDropType1 (QID, AnsSrNo);
-- The rows that hold an answer order (every save of the kind clears them) or a placement
-- (an exam start clears them): both cost what the rows hold, not the bank.
CREATE INDEX IF NOT EXISTS ix_DragDropType1_AnsRnd ON DragDropType1 (AnsRnd) WHERE AnsRnd <> 0;
CREATE INDEX IF NOT EXISTS ix_DragDropType1_AnsSel ON DragDropType1 (AnsSel) WHERE AnsSel <> 0;

-- Question picture of a picture drag-and-drop or picture fill-in question, with its text and exhibit.
CREATE TABLE IF NOT EXISTS Type1ImagePath (
    Qid           INTEGER NOT NULL,
    ImgPathType1  TEXT,
    QName         TEXT NOT NULL DEFAULT 'NA',
    conf_filepath TEXT NOT NULL DEFAULT 'NA'
);
CREATE INDEX IF NOT EXISTS ix_Type1ImagePath_Qid ON Type1ImagePath (Qid);

-- Placeholder rectangles on the picture of a picture drag-and-drop question.
CREATE TABLE IF NOT EXISTS Coordinates (
    Qid        INTEGER NOT NULL,
    Ctltype    TEXT,
    CtlVisible INTEGER NOT NULL DEFAULT 0,
    CtlTop     INTEGER,
    CtlLeft    INTEGER,
    CtlWidth   INTEGER,
    CtlHeight  INTEGER
);
CREATE INDEX IF NOT EXISTS ix_Coordinates_Qid ON Coordinates (Qid);

-- Matching drag-and-drop: one row per option and slot, with the placed option and the stored option order.
CREATE TABLE IF NOT EXISTS DragNDrop (
    QId            INTEGER NOT NULL,
    Question       TEXT,
    Answer         TEXT,
    "Index"        INTEGER,
    AnsSrNo        INTEGER,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    AnsRand        INTEGER DEFAULT 0,
    AnsCor         INTEGER NOT NULL DEFAULT 0,
    Quesctlvisible INTEGER NOT NULL DEFAULT 0,
    AnsCtlVisible  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_DragNDrop_QId_AnsSrNo ON DragNDrop (QId, AnsSrNo);
-- The rows that hold an option order or a placement, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_DragNDrop_AnsRand ON DragNDrop (AnsRand) WHERE AnsRand <> 0;
CREATE INDEX IF NOT EXISTS ix_DragNDrop_AnsSel ON DragNDrop (AnsSel) WHERE AnsSel <> 0;

-- ---------------------------------------------------------------------------
-- Fill-in questions
-- ---------------------------------------------------------------------------

-- Fill-in blanks in a text: one row per blank, with the expected and the typed text.
CREATE TABLE IF NOT EXISTS FillNBlankType1 (
    QID           INTEGER NOT NULL,
    AnsSrNo       INTEGER NOT NULL,
    Answer        TEXT,
    AnsSel        TEXT,
    AnsCtlVisible INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_FillNBlankType1_QID_AnsSrNo ON FillNBlankType1 (QID, AnsSrNo);
-- The blanks that hold a typed text, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_FillNBlankType1_typed ON FillNBlankType1 (QID) WHERE AnsSel IS NOT NULL;

-- Fill-in boxes over a picture: one row per box, with the expected and the typed text.
CREATE TABLE IF NOT EXISTS FillNBlankType2 (
    QID        INTEGER NOT NULL,
    AnsSrNo    INTEGER NOT NULL,
    Answer     TEXT,
    AnsSel     TEXT,
    CtlVisible INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_FillNBlankType2_QID_AnsSrNo ON FillNBlankType2 (QID, AnsSrNo);
-- The boxes that hold a typed text, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_FillNBlankType2_typed ON FillNBlankType2 (QID) WHERE AnsSel IS NOT NULL;

-- Box rectangles and picture size of a picture fill-in question, in twips.
CREATE TABLE IF NOT EXISTS Coordinates1 (
    Qid        INTEGER NOT NULL,
    CtlType    TEXT,
    CtlVisible INTEGER NOT NULL DEFAULT 0,
    CtlTop     REAL,
    CtlLeft    REAL,
    CtlWidth   REAL,
    CtlHeight  REAL
);
CREATE INDEX IF NOT EXISTS ix_Coordinates1_Qid ON Coordinates1 (Qid);

-- ---------------------------------------------------------------------------
-- Hotspot questions
-- ---------------------------------------------------------------------------

-- Hotspot picture and correct region: a "PictureBox" row and an "Image" row per question.
CREATE TABLE IF NOT EXISTS ImgCoord (
    Qid       INTEGER NOT NULL,
    CtlType   TEXT,
    CtlPath   TEXT,
    CtlTop    REAL,
    CtlLeft   REAL,
    CtlWidth  REAL,
    CtlHeight REAL
);
CREATE INDEX IF NOT EXISTS ix_ImgCoord_Qid_CtlType ON ImgCoord (Qid, CtlType);

-- The marker the candidate left on a hotspot picture, and whether it hit the correct region.
CREATE TABLE IF NOT EXISTS HsIconCoord (
    CtlName   TEXT,
    CtlType   TEXT,
    CtlTop    REAL,
    CtlLeft   REAL,
    CtlWidth  REAL,
    CtlHeight REAL,
    QID       INTEGER NOT NULL,
    CtlPath   TEXT,
    AnsCor    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_HsIconCoord_QID ON HsIconCoord (QID);

-- ---------------------------------------------------------------------------
-- Tree questions
-- ---------------------------------------------------------------------------

-- Nodes of a tree question: root nodes (Parentnodeid 0) and their child nodes.
CREATE TABLE IF NOT EXISTS NodeQus (
    Qid          INTEGER NOT NULL,
    Nodeid       INTEGER NOT NULL,
    NodeName     TEXT,
    Parentnodeid INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_NodeQus_Qid ON NodeQus (Qid);

-- Answers of a tree question, each with the child node it belongs under.
CREATE TABLE IF NOT EXISTS NodeAns (
    Qid        INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    NodeAnswer TEXT,
    LinkNodeid INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_NodeAns_Qid ON NodeAns (Qid);

-- Answers the candidate attached under the child nodes of a tree question.
CREATE TABLE IF NOT EXISTS TvwAnsSelected (
    Qid        INTEGER NOT NULL,
    LinkNodeid INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_TvwAnsSelected_Qid ON TvwAnsSelected (Qid);

-- ---------------------------------------------------------------------------
-- Testlet and simlet questions
-- ---------------------------------------------------------------------------

-- Testlet main row: scenario text, number of sub-questions and scenario picture.
CREATE TABLE IF NOT EXISTS Testlet_ScmQus (
    Qid          INTEGER NOT NULL,
    ScenarioText TEXT,
    NoofQus      INTEGER NOT NULL DEFAULT 0,
    Exp_Path     TEXT NOT NULL DEFAULT 'NA'
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Testlet_ScmQus_Qid ON Testlet_ScmQus (Qid);

-- Testlet sub-questions with their kind code and the sub-question score of the running exam.
CREATE TABLE IF NOT EXISTS Testlet_ScSubQus (
    SubQid   INTEGER NOT NULL,
    SubQname TEXT,
    subqtype TEXT,
    Qid      INTEGER NOT NULL,
    score    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Testlet_ScSubQus_Qid_SubQid ON Testlet_ScSubQus (Qid, SubQid);
-- The sub-questions scored in the running exam, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_Testlet_ScSubQus_score ON Testlet_ScSubQus (score) WHERE score <> 0;

-- Answer options of testlet sub-questions, with the candidate's ticks.
CREATE TABLE IF NOT EXISTS Testlet_ScAns (
    Qid        INTEGER NOT NULL,
    SubQid     INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    Answer     TEXT,
    AnsSel     INTEGER NOT NULL DEFAULT 0,
    CorrectAns INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Testlet_ScAns_Qid_SubQid_AnsId ON Testlet_ScAns (Qid, SubQid, AnsId);
-- The ticked options, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_Testlet_ScAns_AnsSel ON Testlet_ScAns (AnsSel) WHERE AnsSel <> 0;

-- Simlet main row: task text and number of sub-questions.
CREATE TABLE IF NOT EXISTS Simlet_Mqus (
    Qid      INTEGER NOT NULL,
    QName    TEXT,
    noofqus  INTEGER NOT NULL DEFAULT 0,
    Exp_Conf TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Simlet_Mqus_Qid ON Simlet_Mqus (Qid);

-- Simlet sub-questions with their kind code and the sub-question score of the running exam.
CREATE TABLE IF NOT EXISTS Simlet_SubQus (
    Qid      INTEGER NOT NULL,
    SubQid   INTEGER NOT NULL,
    SubQname TEXT,
    SQtype   TEXT,
    Score    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Simlet_SubQus_Qid_SubQid ON Simlet_SubQus (Qid, SubQid);
-- The sub-questions scored in the running exam, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_Simlet_SubQus_Score ON Simlet_SubQus (Score) WHERE Score <> 0;

-- Answer options of simlet sub-questions, with the candidate's ticks.
CREATE TABLE IF NOT EXISTS Simlet_Ans (
    Qid        INTEGER NOT NULL,
    SubQid     INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    Answer     TEXT,
    AnsSel     INTEGER NOT NULL DEFAULT 0,
    CorrectAns INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Simlet_Ans_Qid_SubQid_AnsId ON Simlet_Ans (Qid, SubQid, AnsId);
-- The ticked options, which an exam start clears.
CREATE INDEX IF NOT EXISTS ix_Simlet_Ans_AnsSel ON Simlet_Ans (AnsSel) WHERE AnsSel <> 0;

-- ---------------------------------------------------------------------------
-- Router simulation questions
-- ---------------------------------------------------------------------------

-- Expected command steps of a router simulation, with the flag that the candidate typed the command.
CREATE TABLE IF NOT EXISTS Simulator_commands (
    QId      INTEGER NOT NULL,
    "Index"  INTEGER NOT NULL,
    Command  TEXT NOT NULL DEFAULT 'NA',
    CmdPmt   TEXT,
    DevName  TEXT,
    Response TEXT NOT NULL DEFAULT 'NA',
    ResPmt   TEXT,
    CmdVal1  TEXT NOT NULL DEFAULT 'NA',
    CmdVal2  TEXT NOT NULL DEFAULT 'NA',
    CmdVal3  TEXT NOT NULL DEFAULT 'NA',
    CmdVal4  TEXT NOT NULL DEFAULT 'NA',
    CmdTyped INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Simulator_commands_QId_Index ON Simulator_commands (QId, "Index");
-- The commands marked typed, which an exam start and a reopened result clear.
CREATE INDEX IF NOT EXISTS ix_Simulator_commands_typed ON Simulator_commands (QId) WHERE CmdTyped <> 0;

-- Router simulation question text, its configuration file and the name of the saved transcript file.
CREATE TABLE IF NOT EXISTS Simulator_Confpath (
    Qid             INTEGER NOT NULL,
    Simuqname       TEXT,
    Exp_Conf        TEXT NOT NULL DEFAULT 'NA',
    Simuresfilename TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Simulator_Confpath_Qid ON Simulator_Confpath (Qid);
-- The tasks that name a stored transcript, which an exam start deletes.
CREATE INDEX IF NOT EXISTS ix_Simulator_Confpath_transcript ON Simulator_Confpath (Qid) WHERE Simuresfilename IS NOT NULL;
