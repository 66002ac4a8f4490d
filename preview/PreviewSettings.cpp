/*
 * Copies the fields of a machine type record into the settings structs of the renumbering,
 * colouring, tool-path and sample engines. Each function is a field copy, apart from the defaults
 * and fallbacks noted below.
 */
#include "preview/PreviewSettings.h"

RenumberSettings PreviewSettings::Renumbering(const MachineType::Renum& renum, const MachineType::Machine& machine)
{
    RenumberSettings s;
    s.FORMAT = renum.FORMAT;
    s.INTERVAL = renum.INTERVAL;
    s.PRECEEDESTR = renum.PRECEEDESTR;
    s.PRECEEDESTRALT = renum.PRECEEDESTRALT;
    s.INSERTSPACE = renum.INSERTSPACE;
    s.SKIP = renum.SKIP;
    s.SKIPCONTAIN = renum.SKIPCONTAIN;
    s.START = renum.START;
    s.RESTART = renum.RESTART;
    s.STARTFROM = renum.STARTFROM;
    s.SKIPOVER = renum.SKIPOVER;
    s.FROM = renum.FROM;
    s.TO = renum.TO;
    s.RENUMRESTARTTRIG = renum.RENUMRESTARTTRIG;
    s.STARTTRIG = renum.STARTTRIG;
    s.STARTNEXT = renum.STARTNEXT;
    s.RENUMEMPTY = renum.RENUMEMPTY;
    s.RENUMEXISTONLY = renum.RENUMEXISTONLY;
    // The block-skip text comes from the machine section passed in, not from the RENUM record.
    s.blockSkip = machine.BLOCKSKIP;
    return s;
}

SyntaxColorSettings PreviewSettings::Colours(const MachineType& type)
{
    SyntaxColorSettings s;
    s.table = type.colorTable;
    s.USE = type.GLOBALCOLORLIST.USE;
    s.INBLOCK = type.GLOBALCOLORLIST.INBLOCK;
    s.USEMODALCOLORS = type.GLOBALCOLORLIST.USEMODALCOLORS;
    const MachineType::Machine& machine = type.MACHINETYPE;
    s.BLOCKSKIP = machine.BLOCKSKIP;
    s.COMMENTSTART = machine.COMMENTSTART;
    s.COMMENTEND = machine.COMMENTEND;
    // A machine whose decimal character is '\0' gets '.'.
    s.DECIMAL = machine.DECIMAL != '\0' ? machine.DECIMAL : '.';
    s.FEED = machine.FEED;
    s.SPEED = machine.SPEED;
    s.TOOLCHANGE = machine.TOOLCHANGE;
    // The block-number prefixes come from section RENUM; the other words come from MACHINETYPE.
    s.PRECEEDESTR = type.RENUM.PRECEEDESTR;
    s.PRECEEDESTRALT = type.RENUM.PRECEEDESTRALT;
    return s;
}

GToolPath::Settings PreviewSettings::ToolPath(const MachineType::Machine& machine)
{
    GToolPath::Settings s;
    s.commentStart = machine.COMMENTSTART;
    s.commentEnd = machine.COMMENTEND;
    s.blockSkip = machine.BLOCKSKIP;
    // Only the first character of TOOLCHANGE becomes the tool letter, and an empty word falls back
    // to 'T'. GToolPath ignores a first character that is not a letter.
    s.toolLetter = machine.TOOLCHANGE.empty() ? 'T' : machine.TOOLCHANGE.front();
    return s;
}

SampleMachine PreviewSettings::Sample(const MachineType& type)
{
    SampleMachine s;
    s.BASICTYPE = type.GENERAL.BASICTYPE;
    s.SAVEEXT = type.LOADSAVE.SAVEEXT;
    s.loadExtensions = type.LOADSAVE.LOADEXT;
    s.multiChannel = type.MULTICHANNEL.ENABLE;
    s.MODE = type.MULTICHANNEL.MODE;
    return s;
}
