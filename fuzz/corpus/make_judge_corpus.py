#!/usr/bin/env python3
"""Writes the seed corpus of the judge fuzz target (see fuzz/fuzz_judge.cpp for the
input format): the sample bank's router tasks done as asked and with changes, and large
configurations a candidate can type or a starting file can hold (hundreds of SVIs and
subinterfaces, long chains of routers and switches).

    fuzz/corpus/make_judge_corpus.py [--out fuzz/corpus]

The inputs go to judge/. Rerunning it rewrites the files it makes and leaves others
(inputs a fuzzer found) alone.
"""

import argparse
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
BANK = ROOT / "data" / "bank" / "questions"



def bank_tasks():
    """The router tasks of the bank source: qid -> (start path or None, [(device, prompt, command)])."""
    tasks = {}
    for path in sorted(BANK.glob("*.bank")):
        qid = kind = start = None
        steps = []
        for raw in path.read_text(encoding="utf-8").splitlines():
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            key, _, value = line.partition(" ")
            if key == "question":
                qid, kind, start, steps = int(value), None, None, []
            elif key == "type":
                kind = value
            elif key == "start":
                start = None if value == "NA" else value
            elif key == "step":
                parts = [p.strip() for p in value.split(";")]
                device, prompt, command = parts[0].split(" ", 2)
                values = parts[1].split() if len(parts) > 1 else []
                words = [values.pop(0) if w.startswith("<") else w for w in command.split()]
                steps.append((device, prompt, " ".join(words)))
            elif key == "end" and kind == "SIM":
                tasks[qid] = (start, steps)
    return tasks


def session(steps):
    return [f"{d}:{c}" for d, _, c in steps]


def task_input(qid, lines):
    return f"task {qid}\nsession\n" + "".join(l + "\n" for l in lines)


def explicit_input(start, rows, lines):
    out = "start\n" + start.rstrip("\n") + "\n"
    out += "rows\n" + "".join(f"{d} {p} {c}\n" for d, p, c in rows)
    out += "session\n" + "".join(l + "\n" for l in lines)
    return out


def extra_on(device, is_switch):
    """Something no row sets on a device: harmless where nothing routes to it."""
    if is_switch:
        return [f"{device}:vlan 999", f"{device}:name EXTRA", f"{device}:end"]
    return [f"{device}:interface loopback99", f"{device}:ip address 10.99.99.1 255.255.255.255", f"{device}:end"]


def keyed(steps):
    """The rows typed with abbreviations completed by Tab, help asked, and Ctrl+Z at the end."""
    out = []
    for d, _, c in steps:
        if c == "configure terminal":
            out += [f"{d}:conf\t t", f"{d}:?"]
        elif c == "enable":
            out.append(f"{d}:en\t")
        else:
            out.append(f"{d}:{c}")
    last = steps[-1][0]
    return out + [f"{last}:show ?", f"{last}:^Z", f"{last}:show running-config"]


def bank_inputs(tasks):
    files = {}
    for qid, (start, steps) in sorted(tasks.items()):
        first = steps[0][0]
        is_switch = first.startswith("S")
        files[f"task-{qid}-asked"] = task_input(qid, session(steps))
        files[f"task-{qid}-keys"] = task_input(qid, keyed(steps))
        files[f"task-{qid}-last-row-left-out"] = task_input(qid, session(steps[:-1]))
        files[f"task-{qid}-something-added"] = task_input(qid, session(steps) + extra_on(first, is_switch))
        files[f"task-{qid}-port-shut"] = task_input(qid, session(steps) + [f"{first}:interface GigabitEthernet0/1", f"{first}:shutdown"])
        start_text = (ROOT / "data" / "bank" / start).read_text(encoding="utf-8") if start else ""
        files[f"task-{qid}-own-rows"] = explicit_input(start_text, steps, session(steps))
    return files


def svis(count):
    """Task 1079 done as asked, then VLANs 2 to count + 1 and an SVI with an address in each."""
    tasks = bank_tasks()
    steps = tasks[1079][1]
    lines = session(steps) + [f"S1:vlan 2-{count + 1}", "S1:exit"]
    for v in range(2, count + 2):
        lines += [f"S1:interface vlan {v}", f"S1:ip address 10.{v // 256}.{v % 256}.1 255.255.255.0", "S1:no shutdown"]
    return task_input(1079, lines)


def subinterfaces(count):
    """Task 1138 done as asked, then `count` more subinterfaces of g0/0, each a VLAN and an address."""
    tasks = bank_tasks()
    steps = tasks[1138][1]
    lines = list(session(steps))
    for k in range(count):
        v = 100 + k
        lines += [f"R1:interface g0/0.{v}", f"R1:encapsulation dot1q {v}", f"R1:ip address 10.{v // 256}.{v % 256}.1 255.255.255.0"]
    return task_input(1138, lines)


def loopbacks(count):
    """Task 1251 done as asked, then `count` loopbacks on R1 that OSPF advertises."""
    tasks = bank_tasks()
    steps = tasks[1251][1]
    lines = list(session(steps))
    for k in range(count):
        lines += [f"R1:interface loopback{100 + k}", f"R1:ip address 10.{k // 256}.{k % 256}.1 255.255.255.255"]
    lines += ["R1:router ospf 1", "R1:network 10.0.0.0 0.255.255.255 area 0"]
    return task_input(1251, lines)


def link_net(i):
    """The /30 of link i: its two addresses."""
    base = f"10.{i // 64}.{(i % 64) * 4}"
    return f"{base}.1", f"{base}.2", f"{base}.0"


def router_chain(n):
    """R1 - R2 - ... - Rn - ISP running OSPF, R1's LAN on g0/2; the last router is asked
    for a default route to the provider, originated into OSPF."""
    start = [f"device R{i} router" for i in range(1, n + 1)] + ["device ISP router"]
    start += [f"link R{i} g0/1 R{i + 1} g0/0" for i in range(1, n)] + [f"link R{n} g0/1 ISP g0/0", "lan R1 g0/2"]
    for i in range(1, n + 1):
        c = [f"config R{i} configure terminal"]
        if i > 1:
            c += [f"config R{i} interface g0/0", f"config R{i} ip address {link_net(i - 1)[1]} 255.255.255.252", f"config R{i} no shutdown"]
        c += [f"config R{i} interface g0/1", f"config R{i} ip address {link_net(i)[0]} 255.255.255.252", f"config R{i} no shutdown"]
        if i == 1:
            c += ["config R1 interface g0/2", "config R1 ip address 192.168.1.1 255.255.255.0", "config R1 no shutdown"]
        c += [f"config R{i} router ospf 1", f"config R{i} network 10.0.0.0 0.255.255.255 area 0"]
        if i == 1:
            c.append("config R1 network 192.168.1.0 0.0.0.255 area 0")
        start += c
    start += ["config ISP configure terminal", "config ISP interface g0/0", f"config ISP ip address {link_net(n)[1]} 255.255.255.252",
              "config ISP no shutdown"]
    last = f"R{n}"
    rows = [(last, ">", "enable"), (last, "#", "configure terminal"), (last, "(config)#", f"ip route 0.0.0.0 0.0.0.0 {link_net(n)[1]}"),
            (last, "(config)#", "router ospf 1"), (last, "(config-router)#", "default-information originate")]
    return explicit_input("\n".join(start), rows, session(rows))


def switch_chain(n):
    """S1 - S2 - ... - Sn joined by trunks, hosts in VLAN 10 at both ends and the middle;
    S1 is asked for VLAN 30 on an access port, as task 1079 asks."""
    start = [f"device S{i} switch" for i in range(1, n + 1)]
    start += [f"link S{i} g0/2 S{i + 1} g0/1" for i in range(1, n)]
    hosts = sorted({1, (n + 1) // 2, n})
    start += [f"lan S{i} fa0/2" for i in hosts]
    for i in range(1, n + 1):
        c = [f"config S{i} configure terminal", f"config S{i} vlan 10", f"config S{i} vlan 20"]
        if i > 1:
            c += [f"config S{i} interface g0/1", f"config S{i} switchport mode trunk"]
        if i < n:
            c += [f"config S{i} interface g0/2", f"config S{i} switchport mode trunk"]
        if i in hosts:
            c += [f"config S{i} interface fa0/2", f"config S{i} switchport mode access", f"config S{i} switchport access vlan 10"]
        start += c
    rows = [("S1", ">", "enable"), ("S1", "#", "configure terminal"), ("S1", "(config)#", "vlan 30"), ("S1", "(config-vlan)#", "name SALES"),
            ("S1", "(config-vlan)#", "interface FastEthernet0/5"), ("S1", "(config-if)#", "switchport mode access"),
            ("S1", "(config-if)#", "switchport access vlan 30")]
    return explicit_input("\n".join(start), rows, session(rows))


def large_inputs():
    return {
        "svis-150-on-1079": svis(150),
        "svis-20-on-1079": svis(20),
        "subinterfaces-300-on-1138": subinterfaces(300),
        "loopbacks-300-on-1251": loopbacks(300),
        "chain-routers-8": router_chain(8),
        "chain-routers-30": router_chain(30),
        "chain-routers-100": router_chain(100),
        "chain-switches-60": switch_chain(60),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "fuzz" / "corpus")
    args = parser.parse_args()
    files = bank_inputs(bank_tasks())
    files.update(large_inputs())
    for name, text in files.items():
        folder = args.out / "judge"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(text, encoding="latin-1", newline="\n")
    print(f"{len(files)} inputs written below {args.out}")


if __name__ == "__main__":
    main()
