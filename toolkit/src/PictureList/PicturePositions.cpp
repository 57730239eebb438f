#include "PictureList/PicturePositions_p.h"

namespace kivui {

namespace {

// Lshs are handed out in sequence; mixed, they give the tree the random
// priorities that keep it balanced, the same for the same lshs every run.
quint32 priorityOf(unsigned int lsh)
{
    quint32 x = lsh + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

} // namespace

void PicturePositions::clear()
{
    m_nodes.clear();
    m_free.clear();
    m_byLsh.clear();
    m_root = -1;
}

int PicturePositions::newNode(unsigned int lsh)
{
    Node node;
    node.lsh = lsh;
    node.priority = priorityOf(lsh);
    int index = m_nodes.size();
    if (m_free.isEmpty()) {
        m_nodes.append(node);
    } else {
        index = m_free.takeLast();
        m_nodes[index] = node;
    }
    m_byLsh.insert(lsh, index);
    return index;
}

void PicturePositions::assign(const QVector<unsigned int>& lshs)
{
    clear();
    append(lshs);
}

void PicturePositions::append(const QVector<unsigned int>& lshs)
{
    // Room once for a whole first run; later runs grow the tables as they go,
    // since reserving an exact size at every small run would copy them each time.
    if (m_byLsh.isEmpty()) {
        m_nodes.reserve(lshs.size());
        m_byLsh.reserve(lshs.size());
    }
    QVector<int> nodes;
    nodes.reserve(lshs.size());
    for (unsigned int lsh : lshs)
        nodes.append(newNode(lsh));
    m_root = merge(m_root, link(nodes));
    if (m_root >= 0)
        m_nodes[m_root].parent = -1;
}

int PicturePositions::link(const QVector<int>& nodes)
{
    // The right spine of the tree built so far: each node, the last in order,
    // hangs below the last spine node of higher priority and takes the lower
    // ones as its left subtree. A node that leaves the spine has all its
    // subtree, so its size is counted then.
    QVector<int> spine;
    const auto leave = [&] {
        const int left = spine.takeLast();
        recount(left);
        return left;
    };
    for (int node : nodes) {
        int below = -1;
        while (!spine.isEmpty() && m_nodes.at(spine.constLast()).priority < m_nodes.at(node).priority)
            below = leave();
        setLeft(node, below);
        m_nodes[node].right = -1;
        if (spine.isEmpty())
            m_nodes[node].parent = -1;
        else
            setRight(spine.constLast(), node);
        spine.append(node);
    }
    int root = -1;
    while (!spine.isEmpty())
        root = leave();
    return root;
}

void PicturePositions::recount(int node)
{
    Node& counted = m_nodes[node];
    counted.size = 1 + sizeOf(counted.left) + sizeOf(counted.right);
}

void PicturePositions::setLeft(int node, int child)
{
    m_nodes[node].left = child;
    if (child >= 0)
        m_nodes[child].parent = node;
}

void PicturePositions::setRight(int node, int child)
{
    m_nodes[node].right = child;
    if (child >= 0)
        m_nodes[child].parent = node;
}

int PicturePositions::merge(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    if (m_nodes.at(a).priority > m_nodes.at(b).priority) {
        setRight(a, merge(m_nodes.at(a).right, b));
        recount(a);
        return a;
    }
    setLeft(b, merge(a, m_nodes.at(b).left));
    recount(b);
    return b;
}

void PicturePositions::split(int tree, int count, int* first, int* rest)
{
    if (tree < 0) {
        *first = *rest = -1;
        return;
    }
    const int left = m_nodes.at(tree).left;
    if (count <= sizeOf(left)) {
        int tail = -1;
        split(left, count, first, &tail);
        setLeft(tree, tail);
        *rest = tree;
    } else {
        int head = -1;
        split(m_nodes.at(tree).right, count - sizeOf(left) - 1, &head, rest);
        setRight(tree, head);
        *first = tree;
    }
    recount(tree);
}

void PicturePositions::insert(int index, unsigned int lsh)
{
    const int node = newNode(lsh);
    // At either end the tree is joined without a split.
    if (index >= count()) {
        m_root = merge(m_root, node);
    } else if (index <= 0) {
        m_root = merge(node, m_root);
    } else {
        int before = -1;
        int after = -1;
        split(m_root, index, &before, &after);
        m_root = merge(merge(before, node), after);
    }
    m_nodes[m_root].parent = -1;
}

void PicturePositions::remove(unsigned int lsh)
{
    const int node = m_byLsh.value(lsh, -1);
    if (node < 0)
        return;
    // By key: Qt 5's erase() by iterator steps on to the next entry over
    // every empty bucket, which the removed lshs of a long list leave.
    m_byLsh.remove(lsh);
    const int parent = m_nodes.at(node).parent;
    const int joined = merge(m_nodes.at(node).left, m_nodes.at(node).right);
    if (parent < 0) {
        m_root = joined;
        if (joined >= 0)
            m_nodes[joined].parent = -1;
    } else if (m_nodes.at(parent).left == node) {
        setLeft(parent, joined);
    } else {
        setRight(parent, joined);
    }
    for (int up = parent; up >= 0; up = m_nodes.at(up).parent)
        --m_nodes[up].size;
    m_free.append(node);
}

void PicturePositions::remove(const QList<unsigned int>& lshs)
{
    if (lshs.size() * 16 < count()) {
        for (unsigned int lsh : lshs)
            remove(lsh);
        return;
    }
    // Those leaving are marked by a size of 0; the others are linked again
    // in their order, work of one pass over the list.
    bool any = false;
    for (unsigned int lsh : lshs) {
        const int node = m_byLsh.value(lsh, -1);
        if (node < 0)
            continue;
        m_nodes[node].size = 0;
        m_free.append(node);
        m_byLsh.remove(lsh);
        any = true;
    }
    if (!any)
        return;
    QVector<int> staying;
    staying.reserve(m_byLsh.size());
    int node = m_root;
    while (node >= 0 && m_nodes.at(node).left >= 0)
        node = m_nodes.at(node).left;
    for (; node >= 0; node = nextNode(node)) {
        if (m_nodes.at(node).size > 0)
            staying.append(node);
    }
    m_root = link(staying);
}

int PicturePositions::position(unsigned int lsh) const
{
    const auto found = m_byLsh.constFind(lsh);
    if (found == m_byLsh.cend())
        return -1;
    int node = found.value();
    int position = sizeOf(m_nodes.at(node).left);
    for (int up = m_nodes.at(node).parent; up >= 0; node = up, up = m_nodes.at(up).parent) {
        if (m_nodes.at(up).right == node)
            position += sizeOf(m_nodes.at(up).left) + 1;
    }
    return position;
}

int PicturePositions::nodeAt(int index) const
{
    int node = m_root;
    while (node >= 0) {
        const int left = sizeOf(m_nodes.at(node).left);
        if (index == left)
            return node;
        if (index < left) {
            node = m_nodes.at(node).left;
        } else {
            index -= left + 1;
            node = m_nodes.at(node).right;
        }
    }
    return -1;
}

int PicturePositions::nextNode(int node) const
{
    if (m_nodes.at(node).right >= 0) {
        node = m_nodes.at(node).right;
        while (m_nodes.at(node).left >= 0)
            node = m_nodes.at(node).left;
        return node;
    }
    int up = m_nodes.at(node).parent;
    while (up >= 0 && m_nodes.at(up).right == node) {
        node = up;
        up = m_nodes.at(up).parent;
    }
    return up;
}

unsigned int PicturePositions::at(int index) const
{
    Q_ASSERT_X(index >= 0 && index < count(), "PicturePositions::at", "index out of range");
    return m_nodes.at(nodeAt(index)).lsh;
}

QVector<unsigned int> PicturePositions::lshs(int first, int count) const
{
    QVector<unsigned int> found;
    if (first < 0 || first >= this->count() || count <= 0)
        return found;
    found.reserve(qMin(count, this->count() - first));
    // A walk in order from the first: each step is one on average.
    for (int node = nodeAt(first); node >= 0 && found.size() < count; node = nextNode(node))
        found.append(m_nodes.at(node).lsh);
    return found;
}

} // namespace kivui
